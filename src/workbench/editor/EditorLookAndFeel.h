#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq::Code
{

/// Scrollbars that let the text show through, and the header of the variables table.
class EditorLookAndFeel : public juce::LookAndFeel_V3
{
public:
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isVertical,
                        int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown) override;

    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;

    void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& name, int columnId,
                                int width, int height, bool isMouseOver, bool isMouseDown, int flags) override;
};

} // namespace ateliq::Code
