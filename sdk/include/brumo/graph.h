// What an effect plots, on its way to the graph view.
//
// A graph may be read by another library or another process than the one that made it. Its table pointers mean nothing
// there, so nothing that only reads or copies a graph makes a virtual call, and no count is trusted.
#pragma once

#include "signal.h"

#pragma GCC visibility push(hidden)

namespace brumo
{

/// A list with a fixed amount of room. A copy takes only the items in use.
template <typename Item, int room>
struct Array
{
    static constexpr unsigned capacity = room;

    Array() = default;
    Array (const Array& other) { *this = other; }

    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): memmove may copy onto itself.
    Array& operator= (const Array& other)
    {
        count = other.size();
        __builtin_memmove (items, other.items, count * sizeof (Item));
        return *this;
    }

    /// Does nothing when the list is full.
    void add (const Item& item)
    {
        if (count < capacity)
            items[count++] = item;
    }

    void clear() { count = 0; }
    unsigned size() const { return count < capacity ? count : capacity; }

    const Item& operator[] (unsigned index) const { return items[index]; }
    const Item* begin() const { return items; }
    const Item* end() const { return items + size(); }

    unsigned count = 0;
    Item items[room] {};
};

namespace Generic
{
/// Up to four curves, each with x running from 0 to `lastIndex` at most when it is fed one value at a time.
template <int lastIndex>
struct Graph
{
    static constexpr int numSeries = 4;

    struct Point
    {
        double x, y;
    };

    /// One curve.
    struct Series : Input<signal>, Array<Point, lastIndex + 1>
    {
        /// Adds `in` as the next point, with its index for x.
        void input() override { this->add ({ static_cast<double> (this->count), static_cast<double> (in.value) }); }

        bool operator== (const Series& other) const
        {
            if (this->size() != other.size())
                return false;

            for (unsigned i = 0; i < this->size(); ++i)
                if (this->items[i].x != other.items[i].x || this->items[i].y != other.items[i].y)
                    return false;

            return true;
        }

        unsigned long long reserved[2] {};
    };

    /// A range of values. One whose ends are equal asks to be fitted to the points.
    struct Axis
    {
        /// Widens the range over one series. `started` tells whether an earlier series had a point to start it from.
        void from (const Series& curve, double Point::*coordinate, bool& started)
        {
            for (const auto& point : curve)
            {
                const double value = point.*coordinate;

                if (! __builtin_isfinite (point.x) || ! __builtin_isfinite (value) || __builtin_isnan (point.y))
                    continue;

                min = started && min < value ? min : value;
                max = started && max > value ? max : value;
                started = true;
            }

            min = zeroIfExtreme (min);
            max = zeroIfExtreme (max);

            if (min > max)
                min = max = 0;
        }

        double min = 0, max = 0;

    private:
        static double zeroIfExtreme (double x)
        {
            return __builtin_fabs (x) < 1e-10 || __builtin_fabs (x) > 1e9 ? 0 : x;
        }
    };

    struct Axes
    {
        Axis x, y;
    };

    using Data = Series[numSeries];

    Graph() = default;
    Graph (const Graph&) = default;
    Graph& operator= (const Graph&) = default;
    virtual ~Graph() = default;

    bool hasContent() const
    {
        for (const auto& curve : series)
            if (curve.count != 0)
                return true;

        return content != 0;
    }

    /// Gives the axes as they were set, with each open one fitted to the points.
    void getAxes (Axes& result) const { result = { fitted (axes.x, &Point::x), fitted (axes.y, &Point::y) }; }

    /// Removes the curves and opens the axes.
    void clear()
    {
        for (auto& curve : series)
            curve.clear();

        axes = {};
        content = 0;
        dirty = true;
    }

    Axes axes;
    unsigned content = 0; ///< Not 0 when the graph is to be shown even without points.
    Data series;
    bool dirty = false; ///< Set by the mini plugin on a change, and cleared by the host once it has the change.

private:
    Axis fitted (Axis axis, double Point::*coordinate) const
    {
        if (axis.min != axis.max)
            return axis;

        axis = {};
        bool started = false;

        for (const auto& curve : series)
            axis.from (curve, coordinate, started);

        if (axis.min == axis.max)
            axis.min = 0;

        return axis;
    }
};
} // namespace Generic

/// The graph of a mini plugin. At nearly three megabytes, this is not one for the stack.
struct Graph : Generic::Graph<44100>
{
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

static_assert (sizeof (Graph::Series) == 705656 && __builtin_offsetof(Graph::Series, in) == 8
               && __builtin_offsetof(Graph::Series, count) == 16 && __builtin_offsetof(Graph::Series, items) == 24
               && __builtin_offsetof(Graph::Series, reserved) == 705640);

static_assert (sizeof (Graph) == 2822680 && __builtin_offsetof(Graph, axes) == 8
               && __builtin_offsetof(Graph, content) == 40 && __builtin_offsetof(Graph, series) == 48
               && __builtin_offsetof(Graph, dirty) == 2822672);

#pragma GCC diagnostic pop

} // namespace brumo

#pragma GCC visibility pop
