/*
 * Works out where the status bar, the buttons and the graph go, from plain numbers and without
 * touching a component.
 */
#include "workbench/panel/PanelLayout.h"

#include "workbench/panel/ButtonRow.h"

namespace ateliq::Code
{

TopRowLayout layOutTopRow (int panelWidth, int rightOfLastTab, bool resumeIsShown)
{
    constexpr int gapAfterTabs = 5;
    constexpr int resumeOverhang = ButtonRow::resumeWidth - ButtonRow::buttonWidth;

    const auto left = rightOfLastTab + gapAfterTabs;
    // With a panel 800 wide and tabs up to 300, the buttons start at 513. "Debug" is at 569 when
    // "Resume" is hidden, and the status bar runs from 304 to 570.
    const auto buttonsX = std::max (panelWidth - ButtonRow::width, left - resumeOverhang);
    const auto firstButtonX = resumeIsShown ? buttonsX : buttonsX + ButtonRow::resumeWidth - 1;

    // The status bar and the first button share the line between them.
    return { { left - 1, 0, std::max (0, firstButtonX - left + 2), ButtonRow::height },
             { buttonsX, 0, ButtonRow::width, ButtonRow::height } };
}

juce::Rectangle<int> layOutGraph (int panelWidth, juce::Rectangle<int> editor, int scrollbarThickness)
{
    // `withLeft` keeps the right edge, so the trimming for the scrollbar survives.
    return editor.reduced (0, 4).withTrimmedRight (scrollbarThickness).withLeft (panelWidth / 2);
}

} // namespace ateliq::Code
