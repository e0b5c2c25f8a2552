/*
 * Replaces the parts of JUCE's third look that draw a mini plugin's widgets, and leaves the rest
 * inherited. It has no fields, so one instance can serve many components, but like any look it
 * must outlive those that use it.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq
{

/// The flat look of a mini plugin's controls and their labels. The colours are the widgets' own.
class LookAndFeel_UI final : public juce::LookAndFeel_V3
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool over, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool over, bool down) override;

    // Of the button's rectangle just the vertical place and the height are used, and the pressed
    // state is ignored.
    void drawComboBox (juce::Graphics&, int width, int height, bool down, int buttonX, int buttonY, int buttonWidth,
                       int buttonHeight, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void drawLabel (juce::Graphics&, juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float position, float minPosition,
                           float maxPosition, juce::Slider::SliderStyle, juce::Slider&) override;
    // JUCE's entry point is drawLinearSlider, which comes here for sliders that are not bars.
    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height, float position,
                                     float minPosition, float maxPosition, juce::Slider::SliderStyle,
                                     juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float proportion, float startAngle,
                           float endAngle, juce::Slider&) override;
};

} // namespace ateliq
