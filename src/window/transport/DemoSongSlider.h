#pragma once

#include "engine/PluginAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq
{

/// The synth edition's place in its demo piece, in bars. While cycling, two more thumbs mark the ends of the cycle.
class DemoSongSlider final : public juce::Slider
{
public:
    explicit DemoSongSlider (PluginAudioProcessor&);

    /// Loads a piece by its index in `PIECE`, with its recording if it has one.
    void choosePiece (int piece);

    /// Starts from the beginning of the cycle, or else from the current bar.
    void play();
    void setCycling (bool);

    /// Follows the processor's position.
    void update();

private:
    void valueChanged() override;
    void setBars (int count);

    PluginAudioProcessor& processor;
    DemoSong& song { processor.demoSong };
    juce::Range<double> cycleBars { 1.0, 1.0 };
};

} // namespace ateliq
