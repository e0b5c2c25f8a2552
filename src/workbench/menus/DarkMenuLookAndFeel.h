#pragma once

#include "workbench/menus/RichItem.h"

namespace ateliq
{

/// The dark, compact menus of code completion and of the analysers. A subclass supplies `getPopupMenuFont`.
class DarkMenuLookAndFeel : public juce::LookAndFeel_V3, public RichItem::LookAndFeelMethods
{
public:
    /// The padding, in pixels, is added above a section's title and to the right of a sub-menu's arrow.
    explicit DarkMenuLookAndFeel (int padding = 0);

    using juce::LookAndFeel_V3::drawPopupMenuItem;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, juce::Rectangle<int> area, const juce::PopupMenu::Item&,
                            bool isHighlighted) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& title) override;
    void drawPopupMenuUpDownArrow (juce::Graphics&, int width, int height, bool isScrollUpArrow) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardHeight, int& width,
                                    int& height) override;

private:
    const int padding;
};

} // namespace ateliq
