/*
 * Shows and sets the bar at which the synth's demo piece plays, and the two ends of its cycle. The
 * user's changes go through valueChanged to the processor; in the other direction, update turns
 * the song's position in seconds into a bar without a notification, so following the song does not
 * reposition it.
 */
#include "window/transport/DemoSongSlider.h"

#include "engine/TestSounds.h"

namespace ateliq
{

DemoSongSlider::DemoSongSlider (PluginAudioProcessor& processorToUse)
    : Slider (LinearHorizontal, NoTextBox),
      processor (processorToUse)
{
    setColour (thumbColourId, juce::Colour (128, 128, 128));
    setColour (rotarySliderFillColourId, juce::Colour (64, 64, 64));
    setBars (PIECE.front().bars);
}

void DemoSongSlider::choosePiece (int piece)
{
    const auto index = static_cast<size_t> (piece);

    processor.transportSource.stop();
    song.piece = piece;
    processor.loadMIDI (TestSounds::pieces[index]);
    processor.loadResource (piece == TestSounds::renderedPiece ? TestSounds::rendering : nullptr);

    setBars (PIECE[index].bars);
    // Called directly, so that the processor gets the bar and the cycle for the new piece even if
    // the slider's value has not changed.
    valueChanged();
}

void DemoSongSlider::play()
{
    processor.setCurrentBar (static_cast<int> (song.cycle ? getMinValue() : getValue()));
    song.reposition = song.playing = true;
    processor.transportSource.start();
}

void DemoSongSlider::setCycling (bool cycling)
{
    song.cycle = cycling;
    setSliderStyle (cycling ? ThreeValueHorizontal : LinearHorizontal);

    // JUCE lets the outer thumbs be set only while they are on show.
    if (cycling)
    {
        setMaxValue (cycleBars.getEnd(), juce::dontSendNotification);
        setMinValue (cycleBars.getStart(), juce::dontSendNotification);
    }
}

void DemoSongSlider::update()
{
    if (getThumbBeingDragged() >= 0)
        return;

    const auto& piece = PIECE[static_cast<size_t> (song.piece)];
    const auto time = Automation::Time::FromSeconds (song.position, piece.tempo, piece.beatsPerBar, piece.beatUnit);

    setValue (time.bar, juce::dontSendNotification);
}

void DemoSongSlider::valueChanged()
{
    // Asks for a jump only while playing, and leaves a request that is still pending in place.
    song.reposition |= song.playing;
    processor.setCurrentBar (static_cast<int> (getValue()));

    if (song.cycle)
    {
        cycleBars = { getMinValue(), getMaxValue() };
        processor.setCycle (static_cast<int> (cycleBars.getStart()), static_cast<int> (cycleBars.getEnd()));
    }
}

void DemoSongSlider::setBars (int count)
{
    setRange (1.0, count, 1.0);
    // The cycle now ends with the new piece; a start beyond its last bar is pulled back to it by
    // juce::Range.
    cycleBars.setEnd (count);
    setCycling (song.cycle);
}

} // namespace ateliq
