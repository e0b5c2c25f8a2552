#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq
{

/// A bar that shows how much of each block's time the mini plugin takes, in percent.
class CPUMeter final : public juce::Slider
{
public:
    CPUMeter();

    void showLoad (double millisecondsPerBlock, int blockSize, double sampleRate);

    juce::String getTextFromValue (double) override;
};

} // namespace ateliq
