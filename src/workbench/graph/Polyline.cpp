#include "workbench/graph/Polyline.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace ateliq
{
namespace
{

using Point = juce::Point<double>;

/// Cuts a line down to its part inside the box, and tells whether there is one.
bool clipLine (Point& from, Point& to, juce::Rectangle<double> box)
{
    const auto clip = [&] (double Point::*along, double Point::*across, juce::Range<double> range)
    {
        if (std::max (from.*along, to.*along) < range.getStart() || std::min (from.*along, to.*along) > range.getEnd())
            return false;

        for (const auto& [end, other] : { std::pair (&from, &to), std::pair (&to, &from) })
        {
            if (const auto limit = range.clipValue (end->*along); limit != end->*along)
            {
                const auto kept = (limit - other->*along) / (end->*along - other->*along);
                end->*across = std::lerp (other->*across, end->*across, kept);
                end->*along = limit;
            }
        }

        return from.isFinite() && to.isFinite();
    };

    return from.isFinite() && to.isFinite() && clip (&Point::x, &Point::y, box.getHorizontalRange())
           && clip (&Point::y, &Point::x, box.getVerticalRange());
}

/// How much of each pixel is covered by lines that are no steeper than 45 degrees.
///
/// In each column a line only notes where its cover begins and where it ends. Adding up the columns from the top then
/// fills in all the lines at once.
class Coverage
{
public:
    Coverage (int columns, int rows) : width (static_cast<size_t> (columns)), cells (width * static_cast<size_t> (rows))
    {
    }

    /// The line must keep its thickness and one more pixel away from the edges.
    void addLine (Point from, Point to, double thickness)
    {
        if (from.x > to.x)
            std::swap (from, to);

        const auto start = static_cast<unsigned> (from.x * one), end = static_cast<unsigned> (to.x * one);

        if (start == end)
            return;

        const auto slope = (to.y - from.y) / (to.x - from.x);
        const auto height = static_cast<unsigned> (one * thickness * std::sqrt (1 + slope * slope));
        const auto getTop = [&] (unsigned left, unsigned right)
        {
            const auto middle = (left + right) / 2;
            return from.y * one - height / 2.0 + slope * (middle - start);
        };

        const auto addPiece = [&] (unsigned column, unsigned length, double top)
        {
            addEdge (column, static_cast<unsigned> (top), length);
            addEdge (column, static_cast<unsigned> (top) + height, -length);
        };

        // A part of a column, whole columns, and a part of a column.
        const auto left = std::min (end, (start / one + 1) * one), right = std::max (left, end / one * one);
        auto top = getTop (left, left + one);

        addPiece (start / one, left - start, getTop (start, left));

        for (auto column = left / one; column < right / one; ++column, top += slope * one)
            addPiece (column, one, top);

        addPiece (right / one, end - right, getTop (right, end));
    }

    /// To be called once, after the last line.
    void fillIn()
    {
        for (auto cell = width; cell < cells.size(); ++cell)
            cells[cell] += cells[cell - width];
    }

    /// 256 for a pixel that is covered once.
    unsigned get (int x, int y) const { return cells[static_cast<size_t> (y) * width + static_cast<size_t> (x)] / one; }

private:
    /// Positions are in these parts of a pixel. The sums are unsigned so that a negative change may wrap around.
    static constexpr unsigned one = 256;

    void addEdge (unsigned column, unsigned y, unsigned change)
    {
        const auto cell = y / one * width + column;
        cells[cell] += change * (one - y % one);
        cells[cell + width] += change * (y % one);
    }

    const size_t width;
    std::vector<unsigned> cells;
};

} // namespace

void drawPolyline (juce::Image& image, double scale, std::span<const Point> points, juce::Colour colour)
{
    // Lines are cut off one margin outside the image, and have a second one to spill into.
    const auto margin = static_cast<int> (scale) + 2, border = 2 * margin;
    const auto area = image.getBounds().expanded (border).withZeroOrigin();
    const auto box = area.reduced (margin).toDouble();
    const auto toRaster = [&] (Point point) { return (point * scale).translated (border, border); };

    // Steep lines are flat ones with x and y exchanged.
    Coverage flat (area.getWidth(), area.getHeight()), steep (area.getHeight(), area.getWidth());

    for (size_t i = 1; i < points.size(); ++i)
    {
        if (auto from = toRaster (points[i - 1]), to = toRaster (points[i]); clipLine (from, to, box))
        {
            if (std::abs (to.x - from.x) >= std::abs (to.y - from.y))
                flat.addLine (from, to, scale);
            else
                steep.addLine ({ from.y, from.x }, { to.y, to.x }, scale);
        }
    }

    flat.fillIn();
    steep.fillIn();

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < pixels.height; ++y)
    {
        for (int x = 0; x < pixels.width; ++x)
        {
            const auto cover = flat.get (x + border, y + border) + steep.get (y + border, x + border);

            if (cover > 255)
                pixels.setPixelColour (x, y, colour);
            else if (cover > 0)
                pixels.setPixelColour (
                    x, y,
                    pixels.getPixelColour (x, y).overlaidWith (colour.withAlpha (static_cast<juce::uint8> (cover))));
        }
    }
}

} // namespace ateliq
