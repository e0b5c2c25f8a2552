#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq
{

/// The look of the audio-source menu: a button with a square right end, where it joins Play.
class LookAndFeel_CB final : public juce::LookAndFeel_V3
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool down, int buttonX, int buttonY, int buttonWidth,
                       int buttonHeight, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;

private:
    static void drawBackground (juce::Graphics&, juce::Rectangle<float> area, juce::Colour, bool down);
};

} // namespace ateliq
