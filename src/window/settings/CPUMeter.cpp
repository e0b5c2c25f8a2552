#include "window/settings/CPUMeter.h"

#include "workbench/Colours.h"

#include <algorithm>

namespace ateliq
{

CPUMeter::CPUMeter()
{
    setSliderStyle (LinearBar);
    setTextBoxIsEditable (false);
    setRange (0.0, 100.0, 0.001);
    setEnabled (false);

    setColour (thumbColourId, brumoblue);
    setColour (trackColourId, brumoblue);
    setColour (backgroundColourId, juce::Colours::white);
    setColour (textBoxOutlineColourId, juce::Colours::darkgrey);
}

void CPUMeter::showLoad (double millisecondsPerBlock, int blockSize, double sampleRate)
{
    const auto load =
        blockSize > 0 && sampleRate > 0.0 ? millisecondsPerBlock * sampleRate / (blockSize * 1000.0) : 0.0;
    const auto percent = 100.0 * std::clamp (load, 0.0, 1.0);

    // The load never quite stands still, and an idle window should not repaint for what nobody can see.
    if (getTextFromValue (percent) != getTextFromValue (getValue()))
        setValue (percent, juce::dontSendNotification);
}

juce::String CPUMeter::getTextFromValue (double value)
{
    return juce::String (value, 1) + "%";
}

} // namespace ateliq
