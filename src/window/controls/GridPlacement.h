#pragma once

#include "window/controls/Declarations.h"

#include <juce_graphics/juce_graphics.h>

namespace ateliq
{

/// Where a mini plugin's controls and their groups' panels go.
struct GridPlacement
{
    struct Panel
    {
        juce::String name;
        juce::Rectangle<int> area;
    };

    /// One for each control. From the first control that has no widget on, they are empty.
    std::vector<juce::Rectangle<int>> widgets;
    std::vector<Panel> panels;

    /// The lowest edge of any widget, but no higher than this.
    int bottom = 230;
};

GridPlacement placeControls (const Declarations&);

/// A label stands above its widget, and reaches past it on both sides.
juce::Rectangle<int> placeLabel (juce::Rectangle<int> widget);

} // namespace ateliq
