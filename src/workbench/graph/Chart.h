#pragma once

#include "workbench/graph/Plot.h"

#include <juce_graphics/juce_graphics.h>

namespace ateliq::Code
{

/// The frame in which a plot is drawn: the range of each axis, and where a value lies in the view.
struct Chart
{
    /// What becomes of a y range when the plot leaves one of its ranges open.
    enum class Fit {
        exact, ///< It stays as the points have it.
        tidy   ///< Outliers are cut off, its ends are rounded, and one that spans 0 is centred on it.
    };

    Chart() = default;
    Chart (const Plot&, Fit, juce::Rectangle<float> area, float horizontalZoom);

    /// Whether anything can be drawn in it.
    bool valid() const;

    /// The result may lie far outside the view, or not be a number.
    double getPixelX (double value) const;
    double getPixelY (double value) const;

    juce::Rectangle<float> area;
    Axes axes {};
    juce::Point<float> origin; ///< Where the axes cross: at 0 if that is in range, else at the nearer edge.
    juce::Point<float> scale;  ///< Pixels per unit.
    juce::Point<float> offset; ///< From the area's bottom left corner to the value 0.
    float zoom = 1.0f;
};

/// Evenly spaced values along an axis. However wide the axis, there are never more than can be drawn quickly.
struct Ticks
{
    /// Quarters of pi when both ends are such; otherwise multiples of a power of ten, at least a tenth of `density`
    /// of them where the axis is long enough.
    Ticks (const Axis&, double density);

    double operator[] (int index) const { return first + index * step; }

    bool pi;
    double first; ///< The start of the axis when there are no ticks.
    double step;
    int count = 0;
};

} // namespace ateliq::Code
