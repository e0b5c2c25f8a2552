// Plotting in the graph view.
#pragma once

#include "graph.h"

#pragma GCC visibility push(hidden)

namespace brumo
{

/// One of the graph's four curves, which are red, green, blue and orange.
struct Curve
{
    /// Adds a point. A curve that has 44101 takes no more.
    void add (double x, double y) const;

    /// Adds a point with the next whole number for its x.
    void add (signal y) const;

    void clear() const;

    friend signal operator>> (signal y, const Curve& curve)
    {
        curve.add (y);
        return y;
    }

    Graph& _owner;
    Graph::Series& _series;
};

/// Owns a graph, which it makes when it is first needed.
class GraphPtr
{
public:
    GraphPtr() = default;
    GraphPtr (const GraphPtr&) = delete;
    GraphPtr& operator= (const GraphPtr&) = delete;
    ~GraphPtr() { delete owned; }

    /// Replaces the curves with those of up to four functions of x, as in `graph.plot (0, 2 * pi, sin)`.
    template <typename... Functions>
    void plot (double from, double to, const Functions&... functions)
    {
        static_assert (sizeof...(functions) <= 4, "The graph has four curves");

        clear();
        int index = 0;
        (trace ((*this)[index++], from, to, functions), ...);
    }

    void plot (double from, double to, signal (*function) (signal)) { plot<decltype (function)> (from, to, function); }

    /// Fixes what the axes show. An axis whose ends are equal fits itself to the curves, as both do at first.
    void setAxes (double left, double right, double bottom, double top);

    /// Removes the curves.
    void clear();

    /// One curve, from 0 to 3, as in `graph[1].add (x, y)`.
    Curve operator[] (int index);

    /// Adds a point to the first curve, as in `out >> graph`.
    friend signal operator>> (signal y, GraphPtr& target) { return y >> target[0]; }

    Graph* operator->();

    /// Null until the graph is needed.
    Graph* get() const { return owned; }

private:
    template <typename Function>
    static void trace (Curve curve, double from, double to, const Function& function)
    {
        constexpr int steps = 512;

        for (int step = 0; step <= steps; ++step)
        {
            const double x = from + (to - from) * step / steps;
            curve.add (x, function (float (x)));
        }
    }

    Graph* owned = nullptr;
};

/// The graph that is shown over the editor.
extern GraphPtr graph;

} // namespace brumo

#pragma GCC visibility pop
