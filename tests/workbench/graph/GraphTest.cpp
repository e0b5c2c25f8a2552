/*
 * Drives the graph view as its two callers do: a record is filled and marked dirty, update hands
 * it over, and handleAsyncUpdate takes it into the view. Most tests make both calls on one thread
 * and then look at the painted pixels. The last one splits them between two threads, where update
 * may not allocate and the reader must see whole graphs only. Expected positions follow from a
 * plotting area 300 pixels wide and 200 high.
 */
#include "workbench/graph/Graph.h"

#include "support/AllocationCounter.h"
#include "support/Mouse.h"
#include "support/Pixels.h"
#include "support/Screenshot.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <thread>

namespace ateliq::Code
{
namespace
{

using std::numbers::pi;
constexpr auto infinity = std::numeric_limits<double>::infinity();
constexpr auto notANumber = std::numeric_limits<double>::quiet_NaN();

/// Wide enough for the soft edges of a thin line, and too narrow for the card or the axes.
constexpr int lineTolerance = 110;

/// The plotting area runs from (30, 20) to (330, 220).
struct GraphView : testing::Test
{
    GraphView() { view.setSize (360, 240); }

    // Spreads the points evenly from 0 to lastX, both included, so numPoints must be at least 2: a
    // single one would divide 0 by 0. It does not mark the record dirty, which is left to the
    // caller.
    void plot (int series, int numPoints, double lastX, const std::function<double (double)>& function)
    {
        record->series[series].clear();

        for (int i = 0; i < numPoints; ++i)
            record->series[series].add ({ lastX * i / (numPoints - 1), function (lastX * i / (numPoints - 1)) });
    }

    void plotSine()
    {
        plot (0, 201, 2 * pi, [] (double x) { return std::sin (x); });
    }

    // Calls handleAsyncUpdate directly, so the view has changed on return and no message loop has
    // to run.
    void handOver()
    {
        record->dirty = true;
        view.update (*record);
        view.handleAsyncUpdate();
    }

    void close() { view.mouseDown (test::mouseAt (view, { 342, 18 })); }

    /// Also finds a line that lies between two pixels, so the area must keep clear of what is black.
    juce::Rectangle<int> findRed (juce::Rectangle<int> area)
    {
        // The clipped image counts from its own corner, so the area's position is added to get
        // back to the view's coordinates. An empty extent stays empty.
        return test::findExtent (test::picture (view).getClippedImage (area), juce::Colours::red, 150)
               + area.getPosition();
    }

    const std::unique_ptr<brumo::Graph> record = std::make_unique<brumo::Graph>();
    Graph view;
};

TEST_F (GraphView, DrawsEachSeriesInItsColourAndReadsOutTheLast)
{
    plotSine();
    plot (2, 50, pi, [] (double x) { return x / pi; });
    record->dirty = true;
    view.update (*record);
    // Here the view's own asynchronous update has to arrive, as nothing calls it by hand.
    ASSERT_TRUE (test::waitUntil ([&] { return view.hasContent(); }));

    const auto image = test::picture (view);
    const auto expectAbout = [] (juce::Rectangle<int> actual, juce::Rectangle<int> expected)
    {
        EXPECT_TRUE (expected.expanded (2).contains (actual) && actual.contains (expected.reduced (2)))
            << actual.toString();
    };

    expectAbout (test::findExtent (image, juce::Colours::red, lineTolerance), { 30, 20, 300, 200 });
    expectAbout (test::findExtent (image, juce::Colours::blue, lineTolerance), { 30, 20, 150, 100 });

    // The pointer is past the end of the third series, whose last point (π, 1) lies at (180, 20).
    // The sine crosses 0 there, at y = 120, so red at this pixel can only come from the read-out.
    view.mouseMove (test::mouseAt (view, { 300, 20 }));
    EXPECT_EQ (test::saveScreenshot (view, "graph").getPixelAt (180, 20), juce::Colours::red);

    view.mouseExit (test::mouseAt (view, {}));
    EXPECT_TRUE (test::areSame (test::picture (view), image));

    expectAbout (test::findExtent (test::saveScreenshot (view, "graph-2x", 2), juce::Colours::red),
                 { 60, 40, 600, 400 });
}

TEST_F (GraphView, StaysClosedUntilThereIsSomethingNew)
{
    EXPECT_FALSE (view.isEnabled());

    plotSine();
    // NaN never equals itself, so a plain comparison would take the same points for new ones and
    // reopen the closed graph below.
    record->series[0].items[7].y = notANumber;
    view.update (*record);
    view.handleAsyncUpdate();
    EXPECT_FALSE (view.hasContent()) << "it was not dirty";

    handOver();
    view.mouseDown (test::mouseAt (view, { 330, 1 }));
    EXPECT_TRUE (view.isEnabled());

    close();
    handOver();
    EXPECT_FALSE (view.isEnabled());

    const std::function<void()> changes[] {
        [&] { record->series[0].items[9].y = 0.5; },
        [&] {
            record->axes.y = { -2, 2 };
        },
        [&] { test::turnWheel (view, 1); },
        [&] { view.setSize (360, 250); },
    };

    for (const auto& change : changes)
    {
        close();
        change();
        handOver();
        EXPECT_TRUE (view.isEnabled()) << &change - changes;
    }

    // The one notch turned above still holds after the resize and the hand-over that followed it.
    EXPECT_EQ (view.getChart().zoom, 1.5f);

    view.setVisible (true);
    view.update (*record);
    view.clear();
    view.handleAsyncUpdate();
    EXPECT_FALSE (view.hasContent() || view.isVisible());
}

TEST_F (GraphView, BreaksTheLineAtANaNAndLeavesTheCardAtAnInfinity)
{
    record->axes = { { 0, 10 }, { 0, 2 } };
    // A unit of x is 30 pixels. The NaN at 3 empties the stretch from 90 to 150, between its
    // neighbours. The line is whole from 4 to 7, or 150 to 240, then climbs out of the area
    // towards the infinity at 8. The height of 1.005 puts it at y = 119.5, between two pixels.
    plot (0, 11, 10, [] (double x) { return x == 3 ? notANumber : x == 8 ? infinity : 1.005; });
    handOver();
    test::saveScreenshot (view, "graph-gaps");

    EXPECT_TRUE (findRed ({ 92, 10, 56, 200 }).isEmpty());
    EXPECT_EQ (findRed ({ 152, 10, 80, 200 }).getWidth(), 80);
    EXPECT_EQ (findRed ({ 235, 10, 10, 200 }).getY(), 10);
    EXPECT_TRUE (findRed ({ 245, 10, 50, 200 }).isEmpty());
}

TEST_F (GraphView, KeepsThePictureOfItsReadOutWhenTheNextChartCannotBeDrawn)
{
    const auto hoverAndPaint = [] (Graph& graph)
    {
        graph.mouseMove (test::mouseAt (graph, { 180, 120 }));
        return test::picture (graph);
    };

    plotSine();
    handOver();
    hoverAndPaint (view);

    // Unseen, as behind another tab, it is handed a line, and then the same line on an axis that cannot be drawn.
    plot (0, 2, 1, [] (double x) { return x; });
    handOver();
    record->axes.x = { 0, 1e-300 };
    handOver();

    Graph line;
    line.setSize (360, 240);
    // Open axes again, so the second view draws the line as the first was handed it before the bad
    // axis. The first must show that line, and not the sine it last painted.
    record->axes = {};
    record->dirty = true;
    line.update (*record);
    line.handleAsyncUpdate();
    EXPECT_TRUE (test::areSame (hoverAndPaint (view), hoverAndPaint (line)));
}

TEST_F (GraphView, LosesNoSpikeAmongManyPoints)
{
    // The spikes are single points at a quarter and three quarters of the width, x = 105 and 255.
    // Many points share each pixel column, so picking only some of them could miss a spike.
    plot (0, Plot::maxPoints, 44100, [] (double x) { return x == 11025 ? 1 : x == 33075 ? -1 : 0; });
    handOver();

    EXPECT_NEAR (findRed ({ 100, 10, 10, 220 }).getY(), 20, 1);
    EXPECT_NEAR (findRed ({ 250, 10, 10, 220 }).getBottom(), 220, 1);
}

TEST_F (GraphView, SurvivesAnyAxesValuesCountAndZoom)
{
    const double extremes[] { 0, 1e-300, -1e30, 1e9 * pi / 8, 1.7e308, -1.7e308, infinity, -infinity, notANumber };

    for (const auto x : extremes)
        for (const auto y : extremes)
            record->series[0].add ({ x, y });

    // With the pointer inside, each painting below has a read-out to deal with as well.
    view.mouseEnter (test::mouseAt (view, { 100, 100 }));

    for (const auto min : extremes)
    {
        for (const auto max : extremes)
        {
            // The y axis gets the same pair the other way round, so every order of two extremes is
            // tried on both axes.
            record->axes = { { min, max }, { max, min } };
            handOver();
            test::picture (view);
        }
    }

    record->clear();
    plotSine();
    // The count claims far more points than the record holds, and the view must stop at maxPoints
    // instead of reading on.
    record->series[3].count = std::numeric_limits<unsigned>::max();
    handOver();
    const auto before = test::picture (view);
    EXPECT_EQ (view.getPlot().series[3].size(), size_t (Plot::maxPoints));

    for (const auto notches : { 400, -800 })
    {
        test::turnWheel (view, notches);
        test::picture (view);
        // Zero, subnormal numbers, infinity and NaN all fail this, so the zoom may neither
        // overflow nor vanish.
        EXPECT_TRUE (std::isnormal (view.getChart().zoom));
    }

    view.setZoom (1, 1);
    EXPECT_TRUE (test::areSame (test::picture (view), before));
}

TEST_F (GraphView, IsHandedWholeGraphsByAThreadThatAllocatesNothing)
{
    constexpr int lastValue = 2000;

    // The thread is joined when this goes out of scope, also when an ASSERT leaves the test early,
    // so it never outlives the view.
    const std::jthread audioThread (
        [&]
        {
            for (int value = 1; value <= lastValue; ++value)
            {
                // Length and content both depend on the value: 7 gives 507 points that are all 7.
                // A mixture of two graphs would thus show in the size or in the last point.
                plot (0, 500 + value, 1, [value] (double) { return value; });
                record->dirty = true;

                // Counting starts after the record is filled, so it covers update alone.
                const test::AllocationCounter allocations;
                view.update (*record);
                EXPECT_EQ (allocations.count(), 0u);
            }
        });

    // Values may be skipped but never go back, and the last one has to arrive, or this loop would
    // not end.
    for (int value = 0; value != lastValue;)
    {
        view.handleAsyncUpdate();

        if (const auto& series = view.getPlot().series[0]; ! series.empty())
        {
            ASSERT_GE (series.front().y, value);
            value = static_cast<int> (series.front().y);
            ASSERT_EQ (series.size(), size_t (500 + value));
            ASSERT_EQ (series.back().y, value);
        }
    }
}

} // namespace
} // namespace ateliq::Code
