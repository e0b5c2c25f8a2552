/*
 * Runs one sine through the engine under each window type, and compares the window's mean and
 * noise bandwidth and the resulting magnitudes with known figures. The type is set before the size
 * changes to 2^12 points, so the choice of window has to outlast the change.
 */
#include "window/analysers/drow/FFTEngine.h"

#include <gtest/gtest.h>

#include <numbers>

namespace ateliq::drow
{
namespace
{

using enum Window::Type;

TEST (FFTEngine, HasThePublishedWindowsAndReadsAFullScaleSineAsAHalfUnderEach)
{
    const struct
    {
        Window::Type type;
        double coherentGain, noiseBandwidth;
    } windows[] {
        { rectangular, 1, 1 },
        { hann, 0.5, 1.5 },
        { hamming, 0.54, 1.363 },
        { cosine, 0.6366, 1.234 },
        { lanczos, 0.5895, 1.299 },
        { zeroEndTriangle, 0.5, 1.333 },
        { nonZeroEndTriangle, 0.5, 1.333 },
        { gaussian, 0.4951, 1.446 },
        { bartlettHann, 0.5, 1.456 },
        { blackman, 0.42, 1.727 },
        { nuttall, 0.3558, 2.021 },
        { blackmanHarris, 0.3588, 2.004 },
        { blackmanNuttall, 0.3636, 1.976 },
        { flatTop, 0.2156, 3.770 },
    };

    constexpr size_t size = 4096, bin = 300;
    std::vector<float> sine (size);

    for (size_t i = 0; i < size; ++i)
        sine[i] = static_cast<float> (std::sin (1 + 2 * std::numbers::pi * static_cast<double> (bin * i) / size));

    for (const auto& [type, coherentGain, noiseBandwidth] : windows)
    {
        SCOPED_TRACE (static_cast<int> (type));

        FFTEngine engine (8);
        engine.setWindowType (type);
        engine.setFFTSizeLog2 (12);
        engine.performFFT (sine.data());
        engine.findMagnitudes();

        const auto table = engine.getWindow().getTable();
        const auto mean = engine.getWindow().getMean();
        const auto power = std::inner_product (table.begin(), table.end(), table.begin(), 0.0) / size;
        EXPECT_NEAR (mean, coherentGain, 3e-4);
        // Mean square over squared mean gives the bandwidth in bins: for hann, 0.375 / 0.25 = 1.5.
        EXPECT_NEAR (power / (mean * mean), noiseBandwidth, 2e-3);

        ASSERT_EQ (engine.getMagnitudes().size(), size / 2 + 1);
        // Exactly 300 periods fit the frame, so nothing leaks as far as bin 600. The other half of
        // the amplitude belongs to the negative frequency.
        EXPECT_NEAR (engine.getMagnitudes()[bin], 0.5, 1e-4);
        EXPECT_NEAR (engine.getMagnitudes()[2 * bin], 0, 1e-4);
    }

    EXPECT_EQ (Window (8, zeroEndTriangle).getTable().back(), 0);
    // Window takes a number of points, not a power of two: 2 / 8 * (4 - 3.5) = 0.125.
    EXPECT_EQ (Window (8, nonZeroEndTriangle).getTable().back(), 0.125f);
}

} // namespace
} // namespace ateliq::drow
