#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq
{

/// The look of our tab bars: narrow tabs with rounded shoulders, which join where their buttons are connected.
class LookAndFeel_TB : public juce::LookAndFeel_V3
{
public:
    int getTabButtonBestWidth (juce::TabBarButton&, int depth) override;
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;

private:
    juce::Colour getTextColour (const juce::TabBarButton&, bool isHighlighted) const;
};

} // namespace ateliq
