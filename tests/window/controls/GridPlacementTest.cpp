/*
 * Checks where controls and group panels land when their declarations leave places open. Each test
 * fills one parameter block through add and group, and place reads that block and lays it out
 * afresh at every call, so a test can add more between two checks. The order of adding matters,
 * because groups name their controls by index and the expected areas come in that order.
 */
#include "window/controls/GridPlacement.h"

namespace ateliq
{
namespace
{

using Area = juce::Rectangle<int>;
using Type = Declarations::Type;
using testing::ElementsAre;

struct GridPlacementTest : testing::Test
{
    void add (Type type, MiniPlugin::Bounds bounds = {}) { block->add (type, "Name")->bounds = bounds; }

    void group (MiniPlugin::Bounds bounds, unsigned first, unsigned count)
    {
        block->groups[block->groupCount++] = { "Group", bounds, first, count };
    }

    GridPlacement place() const { return placeControls (readDeclarations (*block)); }

    std::unique_ptr<MiniPlugin::Parameters> block = std::make_unique<MiniPlugin::Parameters>();
};

TEST_F (GridPlacementTest, FillsRowsOfFiveAndLeavesDeclaredPlacesAlone)
{
    for (const auto type : { Type::knob, Type::knob, Type::menu, Type::toggle, Type::slider, Type::knob })
        add (type);

    // Columns are 75 apart from x = 25 and rows 115 apart from y = 50, so the sixth control wraps
    // to 25, 165.
    EXPECT_THAT (place().widgets, ElementsAre (Area (25, 50, 50, 60), Area (100, 50, 50, 60), Area (175, 50, 50, 20),
                                               Area (250, 50, 50, 60), Area (325, 50, 50, 60), Area (25, 165, 50, 60)));
    EXPECT_EQ (place().bottom, 230);
    EXPECT_EQ (placeLabel (place().widgets[0]), Area (5, 30, 90, 20));

    // A declared place is kept as it is, outside the columns, and the bottom grows to its lower
    // edge: 300 + 20 = 320.
    add (Type::slider, { 10, 300, 100, 20 });
    EXPECT_EQ (place().widgets.back(), Area (10, 300, 100, 20));
    EXPECT_EQ (place().bottom, 320);
}

TEST_F (GridPlacementTest, PlacesControlsInsideTheirGroupsAndSizesThePanels)
{
    for (auto count = 0; count < 5; ++count)
        add (Type::knob);

    add (Type::slider, { 5, 0, 60, 20 });
    add (Type::button);
    group ({}, 0, 1);                    // Around its control
    group ({ 10, 10 }, 1, 2);            // Placed, and sized from its controls
    group ({ 200, 10, 100, 240 }, 3, 3); // One column wide
    group ({}, 6, 1);                    // No label to make room for

    const auto placed = place();

    // Grouped controls start 7 right of and 37 below their panel's corner: 10 + 7 = 17 and 10 + 37
    // = 47. The slider's own x of 5 counts from the panel's edge instead, giving 205. The button
    // keeps the grid place of index 6, although the five before it went into groups.
    EXPECT_THAT (placed.widgets, ElementsAre (Area (25, 50, 50, 60), Area (17, 47, 50, 60), Area (92, 47, 50, 60),
                                              Area (207, 47, 50, 60), Area (207, 162, 50, 60), Area (205, 47, 60, 20),
                                              Area (100, 165, 50, 60)));
    ASSERT_EQ (placed.panels.size(), 4u);
    EXPECT_EQ (placed.panels[0].area, Area (18, 13, 64, 104));
    EXPECT_EQ (placed.panels[1].area, Area (10, 10, 139, 104));
    EXPECT_EQ (placed.panels[2].area, Area (200, 10, 100, 240));
    EXPECT_EQ (placed.panels[3].area, Area (93, 143, 64, 89));
}

TEST_F (GridPlacementTest, AGroupThatRunsPastTheControlsTakesAllGroupsWithIt)
{
    add (Type::knob);
    group ({ 100, 100 }, 0, 1);
    // In 32 bits 0xffffffff + 2 wraps round to 1, which would pass a plain check of the sum
    // against the one control there is.
    group ({}, 0xffffffff, 2);

    EXPECT_TRUE (place().panels.empty());
    EXPECT_THAT (place().widgets, ElementsAre (Area (25, 50, 50, 60)));
}

TEST_F (GridPlacementTest, StopsAtAControlOfAnUnknownType)
{
    for (const auto type : { Type::knob, static_cast<Type> (99), Type::knob })
        add (type);

    // The unknown control and the one after it get empty areas, so the widgets still match the
    // controls index by index.
    EXPECT_THAT (place().widgets, ElementsAre (Area (25, 50, 50, 60), Area(), Area()));
}

} // namespace
} // namespace ateliq
