#pragma once

#include "workbench/graph/Plot.h"

#include <juce_core/juce_core.h>

namespace ateliq::Code
{

inline constexpr double quarterPi = juce::MathConstants<double>::pi / 4;

/// False also for a value so large that it has no digits left to tell.
bool isMultipleOfQuarterPi (double);

/// The simplest fraction within `accuracy` of a value whose whole part fits an `int`.
struct Fraction
{
    Fraction (double value, double accuracy, int steps);

    int numerator, denominator;
};

/// The value with that many decimals, less the trailing zeros: 1.5, not 1.50.
juce::String strf (double value, int decimals);

/// The text at the end of an axis: up to two decimals or, with `pi`, a multiple of a quarter of pi as a fraction.
juce::String Label (double value, bool pi);

/// The text of a read-out, with as many decimals as the span of the axis calls for.
juce::String Label (double value, bool pi, const Axis&);

} // namespace ateliq::Code
