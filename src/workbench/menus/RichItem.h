#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace ateliq
{

/// What a menu item has beyond JUCE's record of it.
///
/// It rides in the item's `customCallback`, and so stays with the item through every copy, in any `juce::PopupMenu`.
struct RichItem
{
    juce::AttributedString text;
    int topInset = 0;                  ///< How far below the top of its row the item is drawn.
    std::function<void()> onTriggered; ///< Called at the moment of the choice, ahead of the menu's callback.

    /// An item that was given plain text has it as one run, in the default font and black.
    static RichItem of (const juce::PopupMenu::Item&);

    void attachTo (juce::PopupMenu::Item&) const;

    /// For a look and feel that draws rich items in its own way.
    struct LookAndFeelMethods
    {
        virtual ~LookAndFeelMethods() = default;

        virtual void drawPopupMenuItem (juce::Graphics&, juce::Rectangle<int> area, const juce::PopupMenu::Item&,
                                        bool isHighlighted) = 0;
    };

    /// Where the looks' drawings of an item differ. The defaults are those of every look without the methods above.
    struct Style
    {
        int margin = 1;       ///< Around the item and its highlight.
        int arrowGap = 0;     ///< To the right of a sub-menu's arrow.
        int textOverhang = 0; ///< Room that the text may take below the item.
        std::optional<juce::Colour> shortcutColour;
    };

    /// Draws a separator, or an item with its highlight, tick or icon, arrow, text and shortcut text.
    static void draw (juce::Graphics&, juce::Rectangle<int> area, const juce::PopupMenu::Item&, bool isHighlighted,
                      juce::LookAndFeel&, const Style&);
};

} // namespace ateliq
