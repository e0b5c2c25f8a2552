#pragma once

#include <juce_graphics/juce_graphics.h>

#include <span>

namespace ateliq
{

/// Joins the points with opaque lines one unit thick, a unit being `scale` pixels. The points may lie anywhere; one
/// that is not finite leaves a gap.
///
/// This is for tens of thousands of lines, over which JUCE's own drawing can take most of a second.
void drawPolyline (juce::Image&, double scale, std::span<const juce::Point<double>>, juce::Colour);

} // namespace ateliq
