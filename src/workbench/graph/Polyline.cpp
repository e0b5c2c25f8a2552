#include "workbench/graph/Polyline.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace ateliq
{
namespace
{

using Point = juce::Point<double>;

/// Each fill has a price of its own, and a price for every pair of edges on one row. This many lines balances the two.
constexpr int linesPerFill = 32;

/// Moves `end` along the line from `other` until it is no longer outside the box's range of that coordinate.
void pullInside (Point& end, Point other, double Point::*along, double Point::*across, juce::Range<double> range)
{
    const auto limit = range.clipValue (end.*along);

    if (limit != end.*along)
    {
        end.*across = std::lerp (other.*across, end.*across, (limit - other.*along) / (end.*along - other.*along));
        end.*along = limit;
    }
}

std::optional<juce::Line<float>> clipLine (Point from, Point to, juce::Rectangle<double> box)
{
    const auto clip = [&] (double Point::*along, double Point::*across, juce::Range<double> range)
    {
        if (std::max (from.*along, to.*along) < range.getStart() || std::min (from.*along, to.*along) > range.getEnd())
            return false;

        pullInside (from, to, along, across, range);
        pullInside (to, from, along, across, range);
        return true;
    };

    if (from.isFinite() && to.isFinite() && clip (&Point::x, &Point::y, box.getHorizontalRange())
        && clip (&Point::y, &Point::x, box.getVerticalRange()) && from.isFinite() && to.isFinite())
        return juce::Line (from.toFloat(), to.toFloat());

    return {};
}

/// Passes on, of each run of points within one narrow column, the first, the highest, the lowest and the last. The
/// lines between the others would cover nothing more.
template <typename Visitor>
void visitOutline (std::span<const Point> points, double columnWidth, Visitor&& visit)
{
    for (size_t first = 0, last = 0; first < points.size(); first = ++last)
    {
        const auto isInColumn = [&] (Point point)
        { return point.isFinite() && std::abs (point.x - points[first].x) < columnWidth; };

        auto top = first, bottom = first;

        while (last + 1 < points.size() && isInColumn (points[last]) && isInColumn (points[last + 1]))
        {
            ++last;
            top = points[last].y < points[top].y ? last : top;
            bottom = points[last].y > points[bottom].y ? last : bottom;
        }

        for (const auto index : { first, std::min (top, bottom), std::max (top, bottom), last })
            visit (points[index]);
    }
}

} // namespace

void drawPolyline (juce::Graphics& g, std::span<const Point> points)
{
    const auto box = g.getClipBounds().expanded (2).toDouble();
    const auto halfPixel = 0.5 / g.getInternalContext().getPhysicalPixelScaleFactor();

    juce::Path path;
    int numLines = 0;
    std::optional<Point> previous;

    visitOutline (points, halfPixel,
                  [&] (Point point)
                  {
                      if (previous && *previous != point)
                      {
                          if (const auto line = clipLine (*previous, point, box))
                          {
                              path.addLineSegment (*line, 1.0f);

                              if (++numLines % linesPerFill == 0)
                                  g.fillPath (std::exchange (path, {}));
                          }
                      }

                      previous = point;
                  });

    g.fillPath (path);
}

} // namespace ateliq
