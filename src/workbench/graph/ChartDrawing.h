#pragma once

#include "workbench/graph/Chart.h"
#include "workbench/graph/Plot.h"

#include <juce_graphics/juce_graphics.h>

#include <span>
#include <vector>

namespace ateliq::Code
{

/// A point of a series, and where it was drawn.
struct DataPoint
{
    juce::Point<float> pixel;
    double x, y;
};

juce::Colour getSeriesColour (size_t index);

void drawCard (juce::Graphics&, juce::Rectangle<float> bounds);
void drawCloseMark (juce::Graphics&, juce::Rectangle<float> bounds);

/// Both axes, with their ticks and the labels of their ends.
void drawAxes (juce::Graphics&, const Chart&);

/// Returns the points that were drawn. One outside the x range, or whose y is not a number, breaks the line.
std::vector<DataPoint> drawSeries (juce::Image&, float scale, const Chart&, const Series&, juce::Colour);

/// The first of the nearest. There must be at least one point.
const DataPoint& findNearest (std::span<const DataPoint>, juce::Point<float> position);

/// Marks the point and writes its values on the axes.
void drawReadOut (juce::Graphics&, const Chart&, const DataPoint&);

} // namespace ateliq::Code
