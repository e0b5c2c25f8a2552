/*
 * Checks the arithmetic behind a graph without drawing one: fitting the axes, mapping values to
 * pixels, placing ticks, writing labels and summing up a series. Most tests walk a table of inputs
 * and expected results, and share one plotting area, whose right edge is 230 and bottom edge 120.
 * Values that are NaN, infinite or too close together appear throughout, as each part has its own
 * answer to them.
 */
#include "workbench/graph/Chart.h"
#include "workbench/graph/Labels.h"
#include "workbench/graph/Statistics.h"

#include "engine/debug/String.h"

#include <gmock/gmock.h>

#include <cstring>
#include <limits>
#include <numbers>

namespace ateliq::Code
{
namespace
{

using std::numbers::pi;
constexpr auto infinity = std::numeric_limits<double>::infinity();
constexpr auto notANumber = std::numeric_limits<double>::quiet_NaN();

const juce::Rectangle<float> area (30, 20, 200, 100);

// Gives each value its index as x, so a NaN or an infinity still takes up a place.
Series numbered (const std::vector<double>& values)
{
    Series series;

    for (const auto value : values)
        series.push_back ({ static_cast<double> (series.size()), value });

    return series;
}

Chart chartWith (Axes axes, float zoom = 1)
{
    Plot plot;
    plot.axes = plot.fittedAxes = axes;
    return { plot, Chart::Fit::tidy, area, zoom };
}

TEST (Chart, FitsAnOpenYRange)
{
    // Gives 101 values: the spike first, then 0.005 to 0.5 in steps of 0.005.
    const auto rampWith = [] (double spike)
    {
        std::vector<double> values { spike };

        for (int i = 1; i <= 100; ++i)
            values.push_back (i / 200.0);

        return values;
    };

    const auto flatWithSpike = []
    {
        std::vector<double> values (100);
        values[0] = 1000;
        return values;
    }();

    // The exact fit keeps the finite extremes, while the tidy one may round them or leave an
    // outlier outside: with a spike of 10000 it ends at 0.705. On a flat line the spike is all
    // there is to see, so both fits keep it. Without any extent, both fall back to -1 to 1.
    const struct
    {
        const char* what;
        std::vector<double> values;
        Axis tidy, exact;
    } cases[] {
        { "rounded outwards", { 2.2, 4.5 }, { 2, 5 }, { 2.2, 4.5 } },
        { "too small to round", { 0.2, 0.7 }, { 0.2, 0.7 }, { 0.2, 0.7 } },
        { "centred on 0", { -0.1, 0.5 }, { -0.5, 0.5 }, { -0.1, 0.5 } },
        { "quarters of pi stay", { 0, pi }, { 0, pi }, { 0, pi } },
        { "all 0", { 0, 0 }, { -1, 1 }, { -1, 1 } },
        { "nothing finite", { notANumber, infinity }, { -1, 1 }, { -1, 1 } },
        { "an outlier above", rampWith (10000), { 0.005, 0.705 }, { 0.005, 10000 } },
        { "an outlier below", rampWith (-10000), { -0.5, 0.5 }, { -10000, 0.5 } },
        { "a spike on a flat line", flatWithSpike, { 0, 1000 }, { 0, 1000 } },
    };

    for (const auto& [what, values, tidy, exact] : cases)
    {
        for (const auto& [fit, expected] : { std::pair (Chart::Fit::tidy, tidy), std::pair (Chart::Fit::exact, exact) })
        {
            // The values go into the second series, so the fit also has to cope with an empty one
            // before it.
            const Chart chart (Plot (Plot::Data { Series {}, numbered (values) }), fit, area, 1);
            EXPECT_NEAR (chart.axes.y.min, expected.min, 1e-9) << what;
            EXPECT_NEAR (chart.axes.y.max, expected.max, 1e-9) << what;
            EXPECT_TRUE (chart.valid()) << what;
        }
    }
}

TEST (Chart, CrossesItsAxesAtZeroOrAtTheNearerEdge)
{
    // In the first case 4 units share 200 pixels, so x = 0 lies at 30 + 50 = 80, and y = 0 halfway
    // up at 70. In the others 0 is outside both ranges, and the origin moves to the edge nearer to
    // it: left and bottom, then right and top.
    const struct
    {
        Axes axes;
        juce::Point<float> origin;
    } cases[] {
        { { { -1, 3 }, { -1, 1 } }, { 80, 70 } },
        { { { 10, 20 }, { 2, 5.5 } }, { 30, 120 } },
        { { { -20, -10 }, { -5, -2 } }, { 230, 20 } },
    };

    for (const auto& [axes, origin] : cases)
    {
        const auto chart = chartWith (axes);
        EXPECT_EQ (chart.origin, origin);
        EXPECT_NEAR (chart.getPixelX (axes.x.min), area.getX(), 1e-3);
        EXPECT_NEAR (chart.getPixelX (axes.x.max), area.getRight(), 1e-3);
        EXPECT_NEAR (chart.getPixelY (axes.y.min), area.getBottom(), 1e-3);
        EXPECT_NEAR (chart.getPixelY (axes.y.max), area.getY(), 1e-3);
    }

    // At zoom 2 a unit takes 40 pixels instead of 20, so 5 lands at 30 + 200 = 230.
    EXPECT_NEAR (chartWith ({ { 0, 10 }, { 0, 1 } }, 2).getPixelX (5), area.getRight(), 1e-3);

    for (const Axis bad : { Axis { notANumber, 1 }, Axis { -infinity, infinity }, Axis { 0, 1e-300 } })
        EXPECT_FALSE (chartWith ({ bad, { 0, 1 } }).valid()) << bad.min << ' ' << bad.max;
}

TEST (Chart, PlacesFewTicksOnAnyAxis)
{
    // Ticks lie on multiples of the step inside the axis: 3 to 47 gets 10, 20, 30 and 40. An axis
    // that holds none, or runs backwards, gives a count of 0 with its own minimum as the first
    // tick and a step of 1.
    const struct
    {
        Axis axis;
        double first, step;
        int count;
    } cases[] {
        { { 0, 2 * pi }, 0, pi / 4, 9 }, { { -1, 1 }, -1, 1, 3 },        { { 0, 100 }, 0, 10, 11 },
        { { 3, 47 }, 10, 10, 4 },        { { -5.5, -2.5 }, -5, 1, 3 },   { { 0.2, 0.7 }, 0.2, 1, 0 },
        { { 10, 0 }, 10, 1, 0 },         { { 0, 2.5e30 }, 0, 1e29, 26 }, { { 0, 1048576 * pi }, 0, 256 * pi, 4097 },
    };

    for (const auto& [axis, first, step, count] : cases)
    {
        const Ticks ticks (axis, 3);
        EXPECT_DOUBLE_EQ (ticks.first, first) << axis.max;
        EXPECT_DOUBLE_EQ (ticks.step, step) << axis.max;
        EXPECT_EQ (ticks.count, count) << axis.max;
    }

    EXPECT_EQ (Ticks ({ 0, infinity }, 3).count, 0);
    EXPECT_EQ (Ticks ({ notANumber, 1 }, 3).count, 0);
}

TEST (Chart, LabelsValues)
{
    // The flag asks for multiples of π. The range, where given, sets how many decimals are worth
    // showing: 1.23456 becomes 1.2346 on an axis 0.01 long, but 1.2 on one of 10. The first tick
    // at or above -0.5 is zero and must not be written with a minus sign.
    const std::pair<juce::String, const char*> cases[] {
        { Label (1.0, false), "1" },
        { Label (-0.5, false), "-0.5" },
        { Label (100, false), "100" },
        { Label (pi, false), "3.14" },
        { Label (0, true), "0" },
        { Label (pi / 2, true), "π/2" },
        { Label (-pi / 4, true), "-π/4" },
        { Label (3 * pi / 4, true), "3π/4" },
        { Label (5 * pi / 4, true), "5π/4" },
        { Label (-pi, true), "-π" },
        { Label (2 * pi, true), "2π" },
        { Label (Ticks ({ -0.5, 3 }, 3).first, false), "0" },
        { Label (1.23456, false, { 0, 0.01 }), "1.2346" },
        { Label (1.23456, false, { 0, 10 }), "1.2" },
        { Label (100.2, false, { 0, 50 }), "100" },
        { Label (1.23456, false, { 0, 1000 }), "1.23" },
        { Label (0.5, false, { 0, 1e-320 }), "0.5" },
        { Label (0.5, false, { 0, notANumber }), "0.5" },
    };

    for (const auto& [label, expected] : cases)
        EXPECT_EQ (label, juce::String::fromUTF8 (expected));

    // 355/113 is within 3e-7 of π, while 22/7 is off by about 1e-3. The denominator may pass 100,
    // so that argument is no cap on it.
    const Fraction fraction (-pi, 1e-6, 100);
    EXPECT_EQ (std::pair (fraction.numerator, fraction.denominator), std::pair (-355, 113));

    // Written out, 1e300 has 301 digits, a point and 6 decimals, 308 characters in all, so the
    // text must be cut at 255.
    EXPECT_EQ (std::strlen (Debug::String ("%f", 1e300)), 255u);
    EXPECT_EQ (std::wcslen (Debug::String (L"%f", 1e300)), 255u);
}

TEST (Chart, StatisticsCountAnInfiniteValueInTheQuantilesOnly)
{
    // NaN is dropped everywhere, and so is the point whose x is infinite, or the minimum would be
    // -100. The quantiles see 2, 4, 6, 8 and infinity, hence a median of 6, where the four finite
    // values alone would give 5. Their squared deviations add up to 20, and 20 / 4 is the variance
    // of 5.
    auto series = numbered ({ 4, notANumber, 2, infinity, 8, 6 });
    series.push_back ({ infinity, -100 });
    const Statistics s (series);

    EXPECT_THAT ((std::array { s.count, s.min, s.max, s.mean, s.stddev * s.stddev }),
                 testing::Pointwise (testing::DoubleEq(), { 4.0, 2.0, 8.0, 5.0, 5.0 }));
    EXPECT_THAT ((std::array { s.p5, s.q1, s.median, s.q3, s.p95 }), testing::ElementsAre (2, 3, 6, 8, infinity));
}

} // namespace
} // namespace ateliq::Code
