/*
 * Tests the graph record directly, without building or loading an effect. graphOf turns lists of
 * points into a graph, the first list into series 0 and so on, and the tests then check how it
 * fills, fits its axes, compares and copies.
 */
#include <brumo/graph.h>

#include <array>
#include <limits>
#include <memory>
#include <vector>

namespace ateliq
{
namespace
{

using Points = std::vector<brumo::Graph::Point>;
using Ends = std::array<double, 4>;

constexpr auto notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<double>::infinity();

// The graph lives on the heap, since several series with room for 44101 points each are large for
// a stack. There must be no more lists than the graph has series.
std::unique_ptr<brumo::Graph> graphOf (const std::vector<Points>& curves)
{
    auto graph = std::make_unique<brumo::Graph>();

    for (size_t i = 0; i < curves.size(); ++i)
        for (const auto& point : curves[i])
            graph->series[i].add (point);

    return graph;
}

TEST (Graph, NumbersTheValuesFedToASeriesUntilItIsFull)
{
    const auto graph = graphOf ({});
    auto& series = graph->series[0];

    // This feeds one value more than fits: the one numbered 44100 is kept as 2 * 44100 = 88200,
    // and the next is dropped.
    for (int i = 0; i < 44102; ++i)
        series.feed (2 * i);

    ASSERT_EQ (series.count, 44101u);
    EXPECT_EQ (series[44100].x, 44100);
    EXPECT_EQ (series[44100].y, 88200);
}

TEST (Graph, FitsOpenAxesToThePoints)
{
    // Ends are given as x min, x max, y min, y max. An axis whose ends are equal, such as 0, 0 or
    // 2, 2, is open and gets fitted. A bound as small as 1e-11 or as large as 2e9 becomes 0; with
    // a lower end of 3 that would give 3 to 0, so both ends become 0.
    const struct
    {
        const char* what;
        std::vector<Points> curves;
        Ends set, expected;
    } cases[] = {
        { "no points", {}, {}, {} },
        { "a y that is no number", { { { 0, 1 }, { 9, notANumber }, { 2, 3 } } }, {}, { 0, 2, 1, 3 } },
        { "an infinite y counts for x only", { { { 1, 1 }, { 9, infinity }, { 2, 3 } } }, {}, { 1, 9, 1, 3 } },
        { "an infinite x counts for neither", { { { 1, 1 }, { infinity, 9 }, { 2, 3 } } }, {}, { 1, 2, 1, 3 } },
        { "one point reaches back to 0", { { { 5, 7 } } }, {}, { 0, 5, 0, 7 } },
        { "series apart", { { { 1, -1 }, { 2, 1 } }, {}, { { 3, 0 }, { 4, 5 } } }, {}, { 1, 4, -1, 5 } },
        { "an empty series first", { {}, { { 3, 2 }, { 4, 5 } } }, {}, { 3, 4, 2, 5 } },
        { "next to nothing", { { { 0, -1e-11 }, { 1, 1e-11 } } }, {}, { 0, 1, 0, 0 } },
        { "a huge bound", { { { 0, -3 }, { 1, 2e9 } } }, {}, { 0, 1, -3, 0 } },
        { "a huge bound that leaves the ends crossed", { { { 0, 3 }, { 1, 2e9 } } }, {}, { 0, 1, 0, 0 } },
        { "set x stays, equal y is fitted", { { { 1, 4 }, { 20, 6 } } }, { 0, 10, 2, 2 }, { 0, 10, 4, 6 } },
        { "set y stays", { { { 1, 4 }, { 20, 6 } } }, { 0, 0, -1, 1 }, { 1, 20, -1, 1 } },
    };

    for (const auto& [what, curves, set, expected] : cases)
    {
        const auto graph = graphOf (curves);
        graph->axes = { { set[0], set[1] }, { set[2], set[3] } };

        brumo::Graph::Axes axes;
        graph->getAxes (axes);
        EXPECT_EQ ((Ends { axes.x.min, axes.x.max, axes.y.min, axes.y.max }), expected) << what;
    }
}

TEST (Graph, ComparesSeriesByTheirPoints)
{
    const auto areEqual = [] (const Points& a, const Points& b)
    {
        const auto graph = graphOf ({ a, b });
        return graph->series[0] == graph->series[1];
    };

    EXPECT_TRUE (areEqual ({}, {}));
    EXPECT_TRUE (areEqual ({ { 1, 2 }, { 3, 4 } }, { { 1, 2 }, { 3, 4 } }));
    EXPECT_FALSE (areEqual ({ { 1, 2 } }, { { 1, 2 }, { 3, 4 } }));
    EXPECT_FALSE (areEqual ({ { 1, 2 } }, { { 0, 2 } }));
    // NaN is not equal to itself, so even identical lists differ here.
    EXPECT_FALSE (areEqual ({ { 1, notANumber } }, { { 1, notANumber } }));
}

TEST (Graph, HasContentWithAPointInAnySeriesOrWhenItSaysSo)
{
    const auto graph = graphOf ({ {}, {}, {}, { { 1, 2 } } });
    EXPECT_TRUE (graph->hasContent());

    graph->clear();
    EXPECT_FALSE (graph->hasContent());

    // The graph can count as filled without a single point.
    graph->content = 1;
    EXPECT_TRUE (graph->hasContent());
}

TEST (Graph, ACopyStaysInsideTheRecordWhateverTheCountSays)
{
    const auto original = graphOf ({ { { 1, 2 } } });
    // The count claims far more points than there is room for; the copy holds it to 44101, so a
    // loop up to the count stays inside the series.
    original->series[3].count = 0xffffffff;

    const auto copy = std::make_unique<brumo::Graph> (*original);
    EXPECT_TRUE (copy->series[0] == original->series[0]);
    EXPECT_EQ (copy->series[3].count, 44101u);
}

} // namespace
} // namespace ateliq
