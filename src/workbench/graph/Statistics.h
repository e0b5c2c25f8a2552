#pragma once

#include "workbench/graph/Plot.h"

namespace ateliq::Code
{

/// What the y values of a series are like. All of it is 0 when none of them is finite.
///
/// A point without a finite x, or whose y is not a number, is left out. An infinite y counts in the quantiles only.
struct Statistics
{
    explicit Statistics (const Series&);

    double mean = 0, stddev = 0, min = 0, max = 0;
    double median = 0, q1 = 0, q3 = 0, p5 = 0, p95 = 0;
    double count = 0;
};

} // namespace ateliq::Code
