#pragma once

#include "workbench/graph/Graph.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace ateliq::Code
{

/// Shows the peak envelope of each channel of an impulse response, over time in seconds and without its silent tail.
class ImpulsePlot : public Graph
{
public:
    ImpulsePlot() : Graph (Chart::Fit::exact) {}

    /// Plots a WAV file, which is read a piece at a time: a capture that ran for hours takes no more memory than a
    /// short one. False, with the plot as it was, when the file cannot be read as one.
    bool plot (const juce::File&);

    /// An empty buffer leaves the plot as it was.
    void plot (const juce::AudioBuffer<float>&, float sampleRate);
};

} // namespace ateliq::Code
