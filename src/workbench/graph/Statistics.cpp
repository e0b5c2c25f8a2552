/*
 * Reduces a series to its statistics in one pass and a sort. The pass accumulates sums, extremes
 * and the count from finite y values and collects the values for the quantiles, infinities
 * included. The anonymous helpers then read the quantiles from the sorted values.
 */
#include "workbench/graph/Statistics.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace ateliq::Code
{
namespace
{

double getMiddle (std::span<const double> sorted)
{
    const auto half = sorted.size() / 2;

    if (sorted.empty())
        return 0;

    // For 1, 2, 3, 4, 5 the median is 3, q1 is the middle of 1, 2 (1.5) and q3 that of 3, 4, 5
    // (4).
    return sorted.size() % 2 == 1 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
}

double getPercentile (std::span<const double> sorted, double fraction)
{
    // Takes the nearest value without interpolating: of 21 values, 0.05 gives index 1. An empty
    // span would wrap the size.
    return sorted[static_cast<size_t> (std::round (static_cast<double> (sorted.size() - 1) * fraction))];
}

} // namespace

Statistics::Statistics (const Series& series)
{
    std::vector<double> values;
    double sum = 0, sumOfSquares = 0;

    for (const auto& [x, y] : series)
    {
        if (! std::isfinite (x) || std::isnan (y))
            continue;

        values.push_back (y);

        if (std::isinf (y))
            continue;

        // The first finite value replaces the initial 0.
        min = count == 0 ? y : std::min (min, y);
        max = count == 0 ? y : std::max (max, y);
        sum += y;
        sumOfSquares += y * y;
        ++count;
    }

    if (count == 0)
        return;

    std::sort (values.begin(), values.end());
    const std::span<const double> sorted (values);

    median = getMiddle (sorted);
    q1 = getMiddle (sorted.first (sorted.size() / 2));
    q3 = getMiddle (sorted.subspan (sorted.size() / 2));
    p5 = getPercentile (sorted, 0.05);
    p95 = getPercentile (sorted, 0.95);

    // Rounding can leave the variance of equal values a little below 0.
    mean = sum / count;
    stddev = std::sqrt (std::max (0.0, sumOfSquares / count - mean * mean));
}

} // namespace ateliq::Code
