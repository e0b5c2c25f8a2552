#pragma once

#include "window/WindowLayout.h"
#include "window/controls/GridPlacement.h"

#include <span>

namespace ateliq
{

/// All that the window paints itself, under and over its children.
struct Backdrop
{
    /// The grey ground, the pictures, and the panels behind the transport row and the groups of controls.
    void paint (juce::Graphics&, const WindowLayout&, std::span<const GridPlacement::Panel>) const;

    /// In the full-screen layout the logo has a tab of its own, at the end of the analysers' tab bar.
    void paintLogoTab (juce::Graphics&, const WindowLayout&, juce::Colour tabColour) const;

    /// The pictures are shown at half their size. Any of them may be null.
    juce::Image logo, tile, pluginBackground;
};

} // namespace ateliq
