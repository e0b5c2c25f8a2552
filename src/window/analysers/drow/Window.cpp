/*
 * Computes a window's table and its mean once, on construction. For each sample, setUpWindowBuffer
 * turns the index into a position from -1 to 1, and evaluate gives the shape's value there.
 */
#include "window/analysers/drow/Window.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <numeric>

namespace ateliq::drow
{
namespace
{

using std::numbers::pi;

/// As a fraction of half the window.
constexpr double gaussianDeviation = 0.4;

/// The window at `x`, which is -1 at its first sample, 0 in its middle and 1 at its last sample.
double evaluate (Window::Type type, double x, double size)
{
    // Measured from the middle, all cosine terms add up, so the weights are positive. Hann gives
    // 0.5 + 0.5 = 1 at x = 0 and 0.5 - 0.5 = 0 at either end.
    const auto sumOfCosines = [x] (std::initializer_list<double> weights)
    {
        double sum = 0, harmonic = 0;

        for (const auto weight : weights)
            sum += weight * std::cos (harmonic++ * pi * x);

        return sum;
    };

    using enum Window::Type;

    switch (type)
    {
        case rectangular: break;
        case hann: return sumOfCosines ({ 0.5, 0.5 });
        case hamming: return sumOfCosines ({ 0.54, 0.46 });
        case cosine: return std::cos (pi * x / 2);
        // The middle sample of an odd-sized table has x = 0, where the quotient would be 0 / 0.
        case lanczos: return x == 0 ? 1 : std::sin (pi * x) / (pi * x);
        case zeroEndTriangle: return 1 - std::abs (x);
        // With 1024 samples the ends are 1 - 1023 / 1024, so 1 / 1024 instead of 0.
        case nonZeroEndTriangle: return 1 - std::abs (x) * (size - 1) / size;
        case gaussian: return std::exp (-0.5 * std::pow (x / gaussianDeviation, 2));
        case bartlettHann: return sumOfCosines ({ 0.62, 0.38 }) - 0.24 * std::abs (x);
        case blackman: return sumOfCosines ({ 0.42, 0.5, 0.08 });
        case nuttall: return sumOfCosines ({ 0.355768, 0.487396, 0.144232, 0.012604 });
        case blackmanHarris: return sumOfCosines ({ 0.35875, 0.48829, 0.14128, 0.01168 });
        case blackmanNuttall: return sumOfCosines ({ 0.3635819, 0.4891775, 0.1365995, 0.0106411 });
        case flatTop: return sumOfCosines ({ 0.21557895, 0.41663158, 0.277263158, 0.083578947, 0.006947368 });
    }

    return 1;
}

} // namespace

Window::Window (int size, Type windowType) : type (windowType), table (static_cast<size_t> (size))
{
    setUpWindowBuffer();
}

void Window::setUpWindowBuffer()
{
    const auto size = static_cast<double> (table.size());

    // Dividing by size - 1 puts the last sample exactly at 1: for 1024 samples, 2 * 1023 / 1023 -
    // 1. The size therefore has to be at least 2.
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<float> (evaluate (type, 2 * static_cast<double> (i) / (size - 1) - 1, size));

    // The sum runs in double, because of the 0.0, to keep rounding small. Hann with 1024 samples
    // gives 1023 / 2048, just under 0.5.
    mean = static_cast<float> (std::accumulate (table.begin(), table.end(), 0.0) / size);
}

} // namespace ateliq::drow
