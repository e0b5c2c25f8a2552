#pragma once

#include <brumo/graph.h>

#include <array>
#include <vector>

namespace ateliq::Code
{

using Axis = brumo::Graph::Axis;
using Axes = brumo::Graph::Axes;
using Series = std::vector<brumo::Graph::Point>;

/// What a graph record says, as a value that is no larger than the points in use.
struct Plot
{
    using Data = std::array<Series, brumo::Graph::numSeries>;

    static constexpr int maxPoints = brumo::Graph::Series::capacity;

    Plot() = default;
    explicit Plot (const brumo::Graph&);

    /// With both ranges open. Points beyond `maxPoints` in a series are dropped.
    explicit Plot (const Data&);

    bool hasContent() const;

    /// Equality, but for that a NaN looks like itself.
    bool looksLike (const Plot&) const;

    Axes axes;       ///< As they were set: a range whose ends are equal is open.
    Axes fittedAxes; ///< With the open ranges fitted to the points.
    bool shownWithoutPoints = false;
    Data series;
};

} // namespace ateliq::Code
