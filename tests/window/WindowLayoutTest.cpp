/*
 * Checks the window's arithmetic with tables of shapes and expected rectangles, without opening a
 * window. One half covers where layOutWindow puts each part, the other the height that
 * heightWithCode proposes, which is then fed back into the layout.
 */
#include "window/WindowLayout.h"

namespace ateliq
{
namespace
{

using Area = juce::Rectangle<int>;
using Mode = WindowLayout::Mode;

constexpr auto effect = IPlugin::Type::effect, synth = IPlugin::Type::synth;

TEST (WindowLayout, PlacesTheTabsTheCodeAndTheKeyboard)
{
    // Neighbouring rows mark the limits: 960 x 480 is horizontal, while one pixel less in width or
    // one more in height makes it vertical. In vertical mode the code panel starts 80 below the
    // grid, 230 + 80 = 310, and is never less than 100 high here, even where that goes beyond the
    // window.
    const struct
    {
        WindowShape shape;
        Mode mode;
        Area tabs, codePanel, keyboard;
    } cases[] {
        { { 400, 250, 230, effect }, Mode::vertical, { 400, 5, 235, 240 }, { 4, 310, 391, 100 }, {} },
        { { 959, 300, 230, effect }, Mode::vertical, { 400, 5, 554, 300 }, { 4, 310, 950, 100 }, {} },
        { { 960, 481, 230, effect }, Mode::vertical, { 400, 5, 555, 300 }, { 4, 310, 951, 166 }, {} },
        { { 960, 480, 230, effect }, Mode::horizontal, { 400, 5, 240, 300 }, { 644, 5, 311, 470 }, {} },
        { { 1200, 700, 340, effect }, Mode::vertical, { 400, 5, 795, 300 }, { 4, 420, 1191, 275 }, {} },
        { { 1440, 875, 230, effect, true }, Mode::fullScreen, { 5, 320, 391, 550 }, { 400, 5, 1035, 865 }, {} },
        { { 640, 360, 230, synth }, Mode::vertical, { 400, 5, 235, 300 }, { 4, 310, 631, 100 }, { 0, 310, 640, 50 } },
        { { 640, 800, 230, synth, false, true },
          Mode::vertical,
          { 400, 5, 235, 300 },
          { 4, 310, 631, 435 },
          { 0, 750, 640, 50 } },
        { { 1200, 500, 230, synth, false, true },
          Mode::horizontal,
          { 400, 5, 240, 300 },
          { 644, 5, 551, 490 },
          { 0, 310, 640, 50 } },
        { { 1440, 875, 230, synth, true, true },
          Mode::fullScreen,
          { 5, 320, 391, 510 },
          { 400, 5, 1035, 865 },
          { 5, 835, 390, 35 } },
    };

    for (const auto& each : cases)
    {
        SCOPED_TRACE (testing::Message() << each.shape.width << " x " << each.shape.height);
        const auto layout = layOutWindow (each.shape);

        EXPECT_EQ (layout.mode, each.mode);
        EXPECT_EQ (layout.tabs, each.tabs);
        EXPECT_EQ (layout.codePanel, each.codePanel);
        EXPECT_EQ (layout.keyboard, each.keyboard);
    }
}

TEST (WindowLayout, TheOpeningSizeShowsNeitherAnalysersNorTransport)
{
    const auto opening = layOutWindow ({ 400, 250, 230, effect }), larger = layOutWindow ({ 401, 310, 230, effect });

    EXPECT_FALSE (opening.analysersInView);
    EXPECT_TRUE (opening.transportPanel.isEmpty());
    EXPECT_TRUE (larger.analysersInView);
    EXPECT_EQ (larger.transportPanel, Area (5, 265, 390, 40));
    // The synth's row begins 15 higher and is 15 taller, so both end at 305, 5 above the window's
    // lower edge.
    EXPECT_EQ (layOutWindow ({ 400, 310, 230, synth }).transportPanel, Area (5, 250, 390, 55));
}

TEST (WindowLayout, TheHeightWithCodeLeavesTheCodePanelRoomBelowTheGrid)
{
    // A last height that is large enough is kept. Otherwise a grid down to 570 gives 570 + 190 =
    // 760, and a synth gets 50 more, the height of its keyboard.
    const struct
    {
        int lastHeight, gridBottom;
        IPlugin::Type edition;
        int height;
    } cases[] {
        { 0, 230, effect, 650 },   { 700, 230, effect, 700 }, { 0, 570, effect, 760 },
        { 900, 570, effect, 900 }, { 0, 570, synth, 810 },
    };

    for (const auto& [lastHeight, gridBottom, edition, height] : cases)
    {
        SCOPED_TRACE (testing::Message() << lastHeight << ", " << gridBottom);
        EXPECT_EQ (WindowSize::heightWithCode (lastHeight, gridBottom, edition), height);

        const auto layout = layOutWindow ({ 640, height, gridBottom, edition, false, true });
        // The proposed height must hold both parts without overlap. An empty keyboard meets both
        // conditions.
        EXPECT_LE (std::max (layout.codePanel.getBottom(), layout.keyboard.getBottom()), height);
        EXPECT_FALSE (layout.keyboard.intersects (layout.codePanel));
    }

    // However tall the grid is, the height stops at the largest window.
    EXPECT_EQ (WindowSize::heightWithCode (0, 3000, effect), WindowSize::largest.height);
}

} // namespace
} // namespace ateliq
