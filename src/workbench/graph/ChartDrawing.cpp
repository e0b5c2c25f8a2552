/*
 * Paints the pieces that Graph assembles into a chart, and keeps no state between calls.
 * Graph::redraw lays down the card, then the axes, then the series on top, all into a cached
 * image. The points that drawSeries returns are what findNearest searches and drawReadOut marks in
 * a later paint, so their positions are in unscaled view coordinates, like the mouse. Positions
 * computed from values pass through withinReach before they reach juce::Graphics.
 */
#include "workbench/graph/ChartDrawing.h"

#include "workbench/Typefaces.h"
#include "workbench/graph/Labels.h"
#include "workbench/graph/Polyline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ateliq::Code
{
namespace
{

const juce::Colour cardColour { 0xfffff8d0 };

constexpr float tickLength = 4.0f, tickThickness = 0.5f;
constexpr double xTickDensity = 3, yTickDensity = 4;

/// What an infinite y is drawn as.
constexpr double infinity = std::numeric_limits<int>::max();

/// A pixel position that is safe to draw at. The renderer counts in whole numbers, in 256ths of a pixel.
float withinReach (double pixel)
{
    // Times 256 this is 256,000,000, which fits a 32-bit int with room for a display scale of
    // about 8.
    constexpr double farAway = 1.0e6;
    // NaN is caught first, as std::clamp would hand it back unchanged.
    return static_cast<float> (std::isnan (pixel) ? farAway : std::clamp (pixel, -farAway, farAway));
}

juce::Font getLabelFont()
{
    const auto name = chooseTypeface ({ "Times New Roman", "Liberation Serif", juce::Font::getDefaultSerifFontName() });
    return { name, 10.0f, juce::Font::plain };
}

void drawLabel (juce::Graphics& g, const juce::String& text, float x, float baseline, juce::Justification side)
{
    // A float outside the range of int would make these casts undefined, so a position computed
    // from a value must have been through withinReach.
    g.drawSingleLineText (text, static_cast<int> (x), static_cast<int> (baseline), side);
}

void drawXScale (juce::Graphics& g, const Chart& chart)
{
    const Ticks ticks (chart.axes.x, xTickDensity);
    const auto getX = [&] (double value) { return withinReach (chart.getPixelX (value)); };
    const auto baseline = chart.origin.y + 12;

    for (int i = 0; i < ticks.count; ++i)
        g.fillRect (getX (ticks[i]) - tickThickness / 2, chart.origin.y, tickThickness, tickLength);

    // Centred, the first label would lie on the y axis when that is at the left edge.
    if (chart.origin.x == chart.area.getX())
        drawLabel (g, Label (ticks.first, ticks.pi), chart.area.getX() + 4, baseline, juce::Justification::left);
    else
        drawLabel (g, Label (ticks.first, ticks.pi), getX (ticks.first), baseline,
                   juce::Justification::horizontallyCentred);

    // The end of the range is labelled, not the last tick. If it is also the first tick, its label
    // is already there.
    if (const auto last = chart.axes.x.max; last != ticks.first)
        drawLabel (g, Label (last, ticks.pi), getX (last), baseline, juce::Justification::horizontallyCentred);
}

void drawYScale (juce::Graphics& g, const Chart& chart)
{
    const Ticks ticks (chart.axes.y, yTickDensity);
    const auto getY = [&] (double value) { return withinReach (chart.getPixelY (value)); };

    for (int i = 0; i < ticks.count; ++i)
        g.fillRect (chart.origin.x - tickLength, getY (ticks[i]) - tickThickness / 2, tickLength, tickThickness);

    for (const auto value : { ticks.first, chart.axes.y.max })
        drawLabel (g, Label (value, ticks.pi), chart.origin.x - 6, getY (value) + 3, juce::Justification::right);
}

} // namespace

juce::Colour getSeriesColour (size_t index)
{
    using namespace juce::Colours;

    const std::array palette { red,        green,     blue,      orange,      purple,
                               cyan,       magenta,   white,     salmon,      lightblue,
                               lightgreen, lightgrey, lightpink, lightyellow, lightgoldenrodyellow,
                               lightcoral };

    // Indices past the palette start over: 16 is red again, like 0.
    return palette[index % palette.size()];
}

void drawCard (juce::Graphics& g, juce::Rectangle<float> bounds)
{
    g.setColour (cardColour);
    g.fillRoundedRectangle (bounds, 16.0f);
    g.setColour (juce::Colours::black);
    // A stroke straddles its path: 8 thick and 4 inside the edge, it covers the outer 8 of the
    // bounds and spills nothing over them.
    g.drawRoundedRectangle (bounds.reduced (4.0f), 10.0f, 8.0f);
}

void drawCloseMark (juce::Graphics& g, juce::Rectangle<float> bounds)
{
    // The far end of the cross is 20 left of and 20 below the corner, about 28.3 away. That is
    // inside the closeCornerRadius of 29 that Graph::mouseDown tests, so change the two together.
    const juce::Rectangle mark (bounds.getRight() - 20, bounds.getY() + 15, 5.0f, 5.0f);

    g.setColour (juce::Colours::black);
    g.drawLine ({ mark.getTopLeft(), mark.getBottomRight() });
    g.drawLine ({ mark.getBottomLeft(), mark.getTopRight() });
}

void drawAxes (juce::Graphics& g, const Chart& chart)
{
    g.setColour (juce::Colours::black);
    g.setFont (getLabelFont());
    g.drawLine (chart.area.getX(), chart.origin.y, chart.area.getRight(), chart.origin.y);
    g.drawLine (chart.origin.x, chart.area.getY(), chart.origin.x, chart.area.getBottom());

    drawXScale (g, chart);
    drawYScale (g, chart);
}

std::vector<DataPoint> drawSeries (juce::Image& image, float scale, const Chart& chart, const Series& series,
                                   juce::Colour colour)
{
    // drawPolyline skips a segment with an end that is not finite, so one such point leaves out
    // the segments on both sides of it.
    constexpr auto gap = std::numeric_limits<double>::quiet_NaN();

    std::vector<juce::Point<double>> line;
    std::vector<DataPoint> drawn;
    line.reserve (series.size());
    drawn.reserve (series.size());

    for (auto [x, y] : series)
    {
        // An infinite y would be skipped like a gap. As a huge finite one it gives a line that
        // leaves the chart upwards or downwards, by its sign.
        if (std::isinf (y))
            y = std::copysign (infinity, y);

        // An x that is NaN fails these comparisons and becomes a gap too.
        if (x >= chart.axes.x.min && x <= chart.axes.x.max && ! std::isnan (y))
        {
            // The line keeps the unclamped position, because moving an end would change the slope
            // of the visible part; drawPolyline clips it instead. Only the copy for the read-out
            // is clamped.
            const auto pixel = line.emplace_back (chart.getPixelX (x), chart.getPixelY (y));
            drawn.push_back ({ { withinReach (pixel.x), withinReach (pixel.y) }, x, y });
        }
        else
        {
            line.emplace_back (gap, gap);
        }
    }

    drawPolyline (image, scale, line, colour);
    return drawn;
}

// The result refers into the storage behind the span, so it must be used before the points are
// replaced.
const DataPoint& findNearest (std::span<const DataPoint> points, juce::Point<float> position)
{
    const auto isNearer = [position] (const DataPoint& a, const DataPoint& b)
    { return a.pixel.getDistanceSquaredFrom (position) < b.pixel.getDistanceSquaredFrom (position); };

    return *std::min_element (points.begin(), points.end(), isNearer);
}

void drawReadOut (juce::Graphics& g, const Chart& chart, const DataPoint& point)
{
    const auto pixel = point.pixel, origin = chart.origin;

    g.setColour (juce::Colours::red);
    g.fillEllipse (juce::Rectangle (4.0f, 4.0f).withCentre (pixel));

    g.setColour (juce::Colours::red.withAlpha (0.25f));
    g.drawLine ({ pixel.withX (origin.x), pixel });
    g.drawLine ({ pixel.withY (origin.y), pixel });

    // Each value goes on the side of its axis where the point is not.
    const bool isRight = pixel.x >= origin.x, isBelow = pixel.y >= origin.y;

    g.setColour (juce::Colours::red);
    g.setFont (getLabelFont());
    drawLabel (g, Label (point.y, false, chart.axes.y), origin.x + (isRight ? -6.0f : 6.0f), pixel.y + 3,
               isRight ? juce::Justification::right : juce::Justification::left);
    // Pixel y grows downwards. For a point above the x axis the baseline is 12 below the axis,
    // level with the labels of drawXScale.
    drawLabel (g, Label (point.x, false, chart.axes.x), pixel.x, origin.y + (isBelow ? -6.0f : 12.0f),
               juce::Justification::horizontallyCentred);
}

} // namespace ateliq::Code
