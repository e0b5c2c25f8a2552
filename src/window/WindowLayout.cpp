/*
 * Computes where the window's parts go from a `WindowShape` alone, without touching any component,
 * so equal shapes give equal layouts. `layOutWindow` first settles the mode, and the `place...`
 * functions then work out one rectangle each from the shape and, mostly, that mode. The
 * `WindowSize` functions go the other way, from a grid and an edition to a window height, and use
 * the same constants, so a change to a constant affects both.
 */
#include "window/WindowLayout.h"

#include <algorithm>

namespace ateliq
{
namespace
{

using Area = juce::Rectangle<int>;
using Mode = WindowLayout::Mode;

constexpr int controlsWidth = 400;        // The controls and the transport row; the tabs stand to their right.
constexpr int controlsAndTabsWidth = 640; // What the code panel leaves free in the horizontal layout.
constexpr int transportHeight = 80;       // From the bottom of the grid to whatever comes below.
constexpr int leastCodeHeight = 105;      // With its margin, where the code panel lies below the controls.
constexpr int leastBottomOfCode = 640;    // However short the grid, the code panel is shown down to here at least.
constexpr int marginBelowCode = 10;       // What showing the code panel leaves below it.
constexpr int leastHeightForTallTabs = 270;
constexpr int resizerSide = 16;

bool isSynth (const WindowShape& shape)
{
    return shape.edition == IPlugin::Type::synth;
}

int keyboardHeight (const WindowShape& shape)
{
    if (! isSynth (shape))
        return 0;

    return shape.fullScreen ? 40 : 50;
}

Area placeTabs (const WindowShape& shape, Mode mode)
{
    // A window narrower than 640 does not squeeze the tabs: they keep a width of 235 and run out
    // of view on the right. At 640 they end at 635.
    const auto width = std::max (controlsAndTabsWidth, shape.width) - 405;
    const auto tallLayout = mode == Mode::horizontal || shape.height >= leastHeightForTallTabs;

    if (! tallLayout)
        return { controlsWidth, 5, width, shape.height - 10 };

    if (mode == Mode::horizontal)
        return { controlsWidth, 5, 240, 300 };

    // Under the controls, down to 5 above the keyboard: at a height of 1080, the synth edition
    // gets 1080 - 40 - 325 = 715, which ends at 1035.
    if (mode == Mode::fullScreen)
        return { 5, 320, 391, std::max (0, shape.height - keyboardHeight (shape) - 325) };

    return { controlsWidth, 5, width, 300 };
}

Area placeCodePanel (const WindowShape& shape, Mode mode)
{
    if (mode == Mode::vertical)
    {
        const auto top = shape.gridBottom + transportHeight;
        // With a synth grid ending at 230 and a height of 800, the top is 310 and the height 800 -
        // 50 - 310 - 5 = 435. The panel ends at 745, and the keyboard starts at 750.
        return { 4, top, shape.width - 9, std::max (leastCodeHeight, shape.height - keyboardHeight (shape) - top) - 5 };
    }

    const auto left = mode == Mode::fullScreen ? controlsWidth : controlsAndTabsWidth + 4;
    return { left, 5, std::max (0, shape.width - left - 5), std::max (110, shape.height) - 10 };
}

Area placeKeyboard (const WindowShape& shape, Mode mode)
{
    const auto height = keyboardHeight (shape);
    const auto top = shape.height - height;

    // At 360, the synth edition's largest height without code, this gives 310, so the keyboard
    // just fits. In a lower window it stays at 310 and is cut off instead of covering the
    // controls.
    if (! shape.codeVisible)
        return { 0, std::max (320, top) - 10, shape.width, height };

    if (mode == Mode::vertical)
        return { 0, std::max (310 - height, top), shape.width, height };

    if (mode == Mode::fullScreen)
        return { 5, std::max (320 - height, top), 390, height - 5 };

    return { 0, shape.gridBottom + transportHeight, controlsAndTabsWidth, height };
}

Area placeTransportPanel (const WindowShape& shape)
{
    if (shape.height <= WindowSize::smallest.height)
        return {};

    const auto height = isSynth (shape) ? 55 : 40;
    // Ends 5 above the bottom of the transport row, whatever the edition.
    return { 5, shape.gridBottom + transportHeight - 5 - height, 390, height };
}

WindowLayout::Keys chooseKeys (const WindowShape& shape)
{
    constexpr WindowLayout::Keys everyNote { 0, 127, 70 }, piano { 21, 108, 52 }, fourOctaves { 36, 84, 29 };

    if (shape.fullScreen)
        return piano;

    // The limits themselves belong to the smaller set: a width of 640 gets the piano's keys and
    // 400 the four octaves.
    if (shape.width > controlsAndTabsWidth)
        return everyNote;

    return shape.width > controlsWidth ? piano : fourOctaves;
}

Mode chooseMode (const WindowShape& shape)
{
    // Tested first, as a full screen is often wide enough to count as horizontal too.
    if (shape.fullScreen)
        return Mode::fullScreen;

    return isHorizontal (shape.width, shape.height) ? Mode::horizontal : Mode::vertical;
}

} // namespace

WindowLayout layOutWindow (const WindowShape& shape)
{
    const auto mode = chooseMode (shape);
    // Placed before the rest, because the edit button hangs from the tabs' lower left corner.
    const auto tabs = placeTabs (shape, mode);

    return { .mode = mode,
             .transportRow = { 0, shape.gridBottom, controlsWidth, transportHeight },
             .tabs = tabs,
             .editButton = { tabs.getX() + 10, tabs.getBottom() - 30, 60, 20 },
             .codePanel = placeCodePanel (shape, mode),
             .keyboard = isSynth (shape) ? placeKeyboard (shape, mode) : Area(),
             .resizer = { shape.width - resizerSide, shape.height - resizerSide, resizerSide, resizerSide },
             .transportPanel = placeTransportPanel (shape),
             .tabContentBottom = mode == Mode::fullScreen ? 0 : 265,
             .analysersInView = shape.width > controlsWidth,
             .keys = chooseKeys (shape) };
}

bool isHorizontal (int width, int height)
{
    // 960 by 480 is horizontal, 960 by 481 is not.
    return width >= 960 && width >= 2 * height;
}

WindowSize::Size WindowSize::largestWithoutCode (IPlugin::Type edition)
{
    return { controlsAndTabsWidth, edition == IPlugin::Type::synth ? 360 : 310 };
}

int WindowSize::leastHeightWithCode (int gridBottom, IPlugin::Type edition)
{
    // In the synth edition, the keyboard lies below the code panel.
    const auto codeTop = gridBottom + transportHeight;
    // The 5 is the margin that `placeCodePanel` takes off as well. A synth grid ending at 450
    // gives 530 + 100 + 50 = 680, so the window needs 690; one ending at 230 gives only 460, and
    // the 640 counts.
    const auto bottom = codeTop + leastCodeHeight - 5 + keyboardHeight ({ .edition = edition });

    return std::min (std::max (leastBottomOfCode, bottom) + marginBelowCode, largest.height);
}

int WindowSize::heightWithCode (int lastHeightWithCode, int gridBottom, IPlugin::Type edition)
{
    // `std::clamp` needs its lower limit to be no greater than the upper one, which holds because
    // `leastHeightWithCode` is itself capped at the largest height. A last height of 0 gives the
    // least height.
    return std::clamp (lastHeightWithCode, leastHeightWithCode (gridBottom, edition), largest.height);
}

} // namespace ateliq
