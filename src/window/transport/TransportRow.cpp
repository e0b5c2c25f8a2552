/*
 * Builds the row for either edition and turns clicks into calls on the processor, the recorder or
 * the demo song's slider. After construction, whether `positionSlider` holds a value tells the
 * editions apart. The handlers share one wrapper, which runs the action, then sets the Record
 * light, then calls `onAction`. `update` and `setPlaybackState` correct the other lights when
 * playback, a capture or the bypass changes without a click.
 */
#include "window/transport/TransportRow.h"

#include "toolchain/ProjectsFolder.h"

namespace ateliq
{
namespace
{

/// Where something stands in the row, and on which sides it joins its neighbours.
struct Slot
{
    int x, width;
    int joins = 0;

    juce::Rectangle<int> area() const { return { x, 45, width, 20 }; }
};

struct Slots
{
    Slot menu, play, stop, bypass, record;
};

constexpr int left = juce::Button::ConnectedOnLeft, both = left | juce::Button::ConnectedOnRight;

// Neighbouring slots overlap by a pixel to share a border: the effect's menu covers 70 to 240 and
// Play starts at 239.
constexpr Slots effectSlots { { 70, 170 }, { 239, 47, both }, { 285, 47, left }, { 15, 52 }, { 335, 52 } };
constexpr Slots synthSlots { { 15, 168 }, { 182, 52, both }, { 233, 52, both }, { 284, 52, both }, { 333, 52, left } };

void light (juce::Button& button, bool on)
{
    // Without a notification, so that changing a light does not set off the button's own action.
    button.setToggleState (on, juce::dontSendNotification);
}

} // namespace

TransportRow::TransportRow (PluginAudioProcessor& processorToUse, Code::Component& codePanel, juce::Component& window)
    : audioSourceMenu (processorToUse.type, GetProjectFolder().getChildFile ("sounds")),
      processor (processorToUse),
      recording (processorToUse, codePanel, window)
{
    const auto isSynth = processor.type == IPlugin::Type::synth;
    const auto& slots = isSynth ? synthSlots : effectSlots;

    const auto then = [this] (void (TransportRow::*action)())
    {
        return [this, action]
        {
            (this->*action)();
            // Read back from the recorder, because Stop ends a recording as well as Record.
            light (recordButton, recording.isRecording());
            onAction();
        };
    };

    const auto add = [&] (juce::TextButton& button, Slot slot, juce::uint32 onColour, void (TransportRow::*action)())
    {
        button.setBounds (slot.area());
        button.setConnectedEdges (slot.joins);
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffc0c0c0));
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (onColour));
        button.setTriggeredOnMouseDown (true);
        // Stop holds no state. The others change theirs only through `light`, since a click does
        // not toggle them by itself.
        button.setToggleable (&button != &stopButton);
        button.onClick = then (action);
        addAndMakeVisible (button);
    };

    // Clicks between the buttons fall through to what lies beneath, while the children still get
    // theirs.
    setInterceptsMouseClicks (false, true);

    audioSourceMenu.setLookAndFeel (&menuLookAndFeel);
    audioSourceMenu.setBounds (slots.menu.area());
    audioSourceMenu.onChange = then (&TransportRow::chooseSource);
    // Asynchronous, so that `chooseSource` runs after the constructor, when the synth's slider
    // exists and the owner can have set `onAction`.
    audioSourceMenu.setSelectedItemIndex (0, juce::sendNotificationAsync);
    addAndMakeVisible (audioSourceMenu);

    add (playButton, slots.play, 0xff808080, &TransportRow::play);
    add (stopButton, slots.stop, 0xff808080, &TransportRow::stop);
    add (bypassButton, slots.bypass, 0xff808080, &TransportRow::bypassOrCycle);
    add (recordButton, slots.record, 0xffff8080, &TransportRow::record);

    // The sound plays on while there is no window.
    light (playButton, processor.transportSource.isPlaying());

    if (isSynth)
    {
        bypassButton.setButtonText ("Cycle");
        addAndMakeVisible (positionSlider.emplace (processor));
        positionSlider->setBounds (13, 28, 374, 15);
        positionSlider->onValueChange = [this] { onAction(); };
    }
}

void TransportRow::update()
{
    // No click marks the end of a capture, so the Play light is set again here.
    if (recording.isCaptureComplete())
    {
        recording.stopCapture();
        light (playButton, processor.transportSource.isPlaying());
    }

    if (positionSlider)
        positionSlider->update();

    light (bypassButton, positionSlider ? processor.demoSong.cycle : processor.bypass.load());
}

void TransportRow::setPlaybackState (bool playing)
{
    // Ignored during a capture, which keeps Play lit by itself. A `playing` of true changes
    // nothing.
    if (! playing && ! recording.isCapturing())
        light (playButton, false);
}

void TransportRow::chooseSource()
{
    const auto* source = audioSourceMenu.getSelectedSource();

    if (source == nullptr)
        return;

    // JUCE keeps id 0 for "nothing selected", so the ids start at 1 and id 1 picks piece 0.
    if (positionSlider)
        positionSlider->choosePiece (audioSourceMenu.getSelectedId() - 1);
    else
        chooseSound (*source);
}

void TransportRow::chooseSound (const AudioSource& source)
{
    using Kind = AudioSource::Kind;

    // Noted before loading, so that a sound chosen during playback starts at once.
    const auto wasPlaying = processor.transportSource.isPlaying();

    if (source.kind == Kind::userSound)
        processor.loadResource (source.file);
    else
        processor.loadResource (source.kind == Kind::testSound ? source.name.toRawUTF8() : nullptr);

    if (wasPlaying)
        processor.transportSource.start();

    // The same kind sends `play` down its plotting branch.
    playButton.setButtonText (source.kind == Kind::impulse ? "Plot" : "Play");
}

void TransportRow::play()
{
    const auto* source = audioSourceMenu.getSelectedSource();

    // The synth comes first, whatever the menu holds. With nothing selected, an effect falls to
    // the last branch and starts the transport.
    if (positionSlider)
    {
        positionSlider->play();
        light (playButton, true);
    }
    else if (source != nullptr && source->kind == AudioSource::Kind::impulse)
    {
        recording.plotImpulseResponse();
        light (playButton, recording.isCapturing());
    }
    else
    {
        recording.stopCapture(); // It would keep the sound out of the input.
        processor.transportSource.setPosition (0.0);
        processor.transportSource.start();
        light (playButton, processor.transportSource.isPlaying());
    }

    onPlay();
}

void TransportRow::stop()
{
    processor.demoSong.playing = false;
    processor.transportSource.stop();
    recording.stopCapture();
    recording.stopRecording();
    light (playButton, false);
}

void TransportRow::bypassOrCycle()
{
    // The light holds the state before the press, so its opposite is the one wanted.
    const auto on = ! bypassButton.getToggleState();

    if (positionSlider)
        positionSlider->setCycling (on);
    else
        processor.bypass = on;

    light (bypassButton, on);
}

void TransportRow::record()
{
    if (recording.isCapturing())
        light (playButton, false);

    if (recording.isRecording())
        recording.stopRecording();
    else
        recording.startRecording();
}

} // namespace ateliq
