#pragma once

#include "window/looks/LookAndFeel_CB.h"
#include "window/transport/AudioSourceMenu.h"
#include "window/transport/DemoSongSlider.h"
#include "window/transport/Recording.h"

#include <functional>
#include <optional>

namespace ateliq
{

/// The row under the controls: the audio source, Play, Stop, Bypass (or the synth's Cycle and bar slider) and Record.
///
/// Its buttons act when they are pressed, not when they are released.
class TransportRow final : public juce::Component
{
    LookAndFeel_CB menuLookAndFeel; // First, so that it outlives the menu.

public:
    TransportRow (PluginAudioProcessor&, Code::Component& codePanel, juce::Component& window);

    /// Follows the processor: its bypass, the demo song's position, and a capture that has come to its end.
    void update();

    /// Turns Play off when the sound has stopped.
    void setPlaybackState (bool playing);

    /// Called after the user has worked the menu, a button or the slider.
    std::function<void()> onAction = [] {};

    /// Called after the user has pressed Play.
    std::function<void()> onPlay = [] {};

    AudioSourceMenu audioSourceMenu;
    juce::TextButton playButton { "Play" }, stopButton { "Stop" }, bypassButton { "Bypass" }, recordButton { "Record" };

    /// Only the synth edition has one.
    std::optional<DemoSongSlider> positionSlider;

private:
    void chooseSource();
    void chooseSound (const AudioSource&);

    void play();
    void stop();
    void bypassOrCycle();
    void record();

    PluginAudioProcessor& processor;
    Recording recording;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransportRow)
};

} // namespace ateliq
