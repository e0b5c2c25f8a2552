#include "workbench/graph/Chart.h"

#include "workbench/graph/Labels.h"
#include "workbench/graph/Statistics.h"

#include <algorithm>
#include <cmath>

namespace ateliq::Code
{
namespace
{

/// Only a range that reaches beyond this is suspected of outliers.
constexpr double outlierThreshold = 100;

/// So many ticks make a solid bar on any screen.
constexpr double mostTicks = 4096;

bool isOpen (const Axis& axis)
{
    return axis.min == axis.max;
}

Axis withoutOutliers (const Axis& y, const Series& series)
{
    if (y.min >= -outlierThreshold && y.max <= outlierThreshold)
        return y;

    const Statistics statistics (series);
    auto cut = y;

    if (y.min < -outlierThreshold)
        cut.min = std::max (y.min, statistics.median - 2 * (statistics.median - statistics.p5));

    if (y.max > outlierThreshold)
        cut.max = std::min (y.max, statistics.median + 2 * (statistics.p95 - statistics.median));

    // A lone spike on a flat line is no outlier: it is all there is to see.
    return cut.min < cut.max ? cut : y;
}

Axis tidied (Axis y)
{
    if (y.max - y.min > 1)
    {
        y.min = isMultipleOfQuarterPi (y.min) ? y.min : std::floor (y.min);
        y.max = isMultipleOfQuarterPi (y.max) ? y.max : std::ceil (y.max);
    }

    if (y.min < 0 && y.max > 0)
    {
        y.max = std::max (-y.min, y.max);
        y.min = -y.max;
    }

    return y;
}

Axes fitAxes (const Plot& plot, Chart::Fit fit)
{
    if (! isOpen (plot.axes.x) && ! isOpen (plot.axes.y))
        return plot.axes;

    constexpr Axis unit { -1, 1 };
    const auto first = std::find_if (plot.series.begin(), plot.series.end(), [] (auto& s) { return ! s.empty(); });
    auto axes = plot.fittedAxes;

    if (isOpen (axes.x))
        axes.x = unit;

    if (isOpen (axes.y))
        axes.y = unit;
    else if (fit == Chart::Fit::tidy && first != plot.series.end())
        axes.y = tidied (withoutOutliers (axes.y, *first));

    return axes;
}

/// The value at which the other axis crosses this one.
double getCrossing (const Axis& axis)
{
    return axis.min > 0 ? axis.min : axis.max < 0 ? axis.max : 0;
}

} // namespace

Chart::Chart (const Plot& plot, Fit fit, juce::Rectangle<float> plottingArea, float horizontalZoom)
    : area (plottingArea),
      axes (fitAxes (plot, fit)),
      zoom (horizontalZoom)
{
    scale = juce::Point (area.getWidth() / (axes.x.max - axes.x.min), area.getHeight() / (axes.y.max - axes.y.min))
                .toFloat();
    offset = juce::Point (-axes.x.min * zoom * scale.x, -axes.y.min * scale.y).toFloat();
    origin = { std::clamp (area.getX() + offset.x, area.getX(), area.getRight()),
               std::clamp (area.getBottom() - offset.y, area.getY(), area.getBottom()) };
}

bool Chart::valid() const
{
    return ! isOpen (axes.x) && ! isOpen (axes.y) && scale.isFinite() && offset.isFinite() && origin.isFinite();
}

double Chart::getPixelX (double value) const
{
    return origin.x + (value - getCrossing (axes.x)) * zoom * scale.x;
}

double Chart::getPixelY (double value) const
{
    return origin.y - (value - getCrossing (axes.y)) * scale.y;
}

Ticks::Ticks (const Axis& axis, double density)
    : pi (isMultipleOfQuarterPi (axis.min) && isMultipleOfQuarterPi (axis.max)),
      first (axis.min)
{
    const auto span = axis.max - axis.min;
    double steps = 0;

    if (pi)
    {
        const auto quarters = std::round (span / quarterPi);
        const auto stride = std::max (1.0, std::ceil (quarters / mostTicks));
        step = stride * quarterPi;
        steps = quarters / stride;
    }
    else
    {
        step = std::max (1.0, std::pow (10.0, std::floor (std::log10 (density * span) - 1)));
        steps = std::floor (axis.max / step) - std::ceil (axis.min / step);
    }

    // This also turns away a reversed axis, and one whose ends are not finite.
    if (! (span > 0 && std::isfinite (step) && steps >= 0 && steps <= mostTicks))
        return;

    count = static_cast<int> (steps) + 1;

    // Adding 0 makes 0 of -0, which would be labelled so.
    if (! pi)
        first = std::ceil (axis.min / step) * step + 0.0;
}

} // namespace ateliq::Code
