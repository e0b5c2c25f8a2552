/*
 * Copies a graph record into a plain value and compares such values, so that Graph can skip a
 * graph that looks the same as the one it shows.
 */
#include "workbench/graph/Plot.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <span>

namespace ateliq::Code
{
namespace
{

template <typename Value>
bool haveSameBits (std::span<const Value> a, std::span<const Value> b)
{
    const auto bytesOfA = std::as_bytes (a), bytesOfB = std::as_bytes (b);
    // Comparing bytes makes a NaN equal to itself but tells 0.0 from -0.0. Spans of different
    // lengths are unequal.
    return std::equal (bytesOfA.begin(), bytesOfA.end(), bytesOfB.begin(), bytesOfB.end());
}

std::unique_ptr<brumo::Graph> makeRecord (const Plot::Data& series)
{
    auto graph = std::make_unique<brumo::Graph>();

    for (size_t index = 0; index < series.size(); ++index)
        for (const auto& point : series[index])
            graph->series[index].add (point);

    return graph;
}

} // namespace

Plot::Plot (const brumo::Graph& graph) : axes (graph.axes), shownWithoutPoints (graph.content != 0)
{
    graph.getAxes (fittedAxes);

    for (size_t index = 0; index < series.size(); ++index)
        series[index].assign (graph.series[index].begin(), graph.series[index].end());
}

// The temporary record lives until the other constructor has copied its points.
Plot::Plot (const Data& data) : Plot (*makeRecord (data)) {}

bool Plot::hasContent() const
{
    return shownWithoutPoints || ! std::all_of (series.begin(), series.end(), std::mem_fn (&Series::empty));
}

bool Plot::looksLike (const Plot& other) const
{
    // The fittedAxes are left out, since they follow from the axes and points compared here.
    return shownWithoutPoints == other.shownWithoutPoints && haveSameBits<Axes> ({ &axes, 1 }, { &other.axes, 1 })
           && std::equal (series.begin(), series.end(), other.series.begin(), haveSameBits<Series::value_type>);
}

} // namespace ateliq::Code
