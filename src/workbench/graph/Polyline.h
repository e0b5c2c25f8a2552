#pragma once

#include <juce_graphics/juce_graphics.h>

#include <span>

namespace ateliq
{

/// Joins the points with lines one unit thick, in the current colour.
///
/// The points may be tens of thousands and lie anywhere. One that is not finite leaves a gap.
void drawPolyline (juce::Graphics&, std::span<const juce::Point<double>>);

} // namespace ateliq
