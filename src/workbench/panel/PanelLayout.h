#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ateliq::Code
{

/// What shares the top row of the code panel with the tabs.
struct TopRowLayout
{
    juce::Rectangle<int> statusBar, buttons;
};

/// The buttons keep to the right, unless the tabs push them further. The status bar fills the gap.
TopRowLayout layOutTopRow (int panelWidth, int rightOfLastTab, bool resumeIsShown);

/// The graph lies over the right half of the editor, clear of its scrollbar.
juce::Rectangle<int> layOutGraph (int panelWidth, juce::Rectangle<int> editor, int scrollbarThickness);

} // namespace ateliq::Code
