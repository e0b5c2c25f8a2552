#pragma once

#include "engine/IPlugin.h"

#include <juce_graphics/juce_graphics.h>

namespace ateliq
{

/// All that the layout depends on. Sizes are in window units: the host's and the desktop's scale come on top.
struct WindowShape
{
    int width = 0, height = 0;
    int gridBottom = 0;
    IPlugin::Type edition {};
    bool fullScreen = false;
    bool codeVisible = false;
};

/// Where the window's children go at one size.
struct WindowLayout
{
    enum class Mode { horizontal, vertical, fullScreen };

    /// The notes of the on-screen keyboard, and how many white keys share its width.
    struct Keys
    {
        int lowest, highest, across;
    };

    Mode mode {};
    juce::Rectangle<int> transportRow, tabs, editButton, codePanel, keyboard, resizer;
    juce::Rectangle<int> transportPanel; ///< Empty while the window is too low to show it.
    int tabContentBottom = 0;            ///< Where the tabs' content gives way to the logo; 0 for no limit.
    bool analysersInView = false;
    Keys keys {};
};

WindowLayout layOutWindow (const WindowShape&);

/// Whether there is room for the code panel beside the controls and analysers.
bool isHorizontal (int width, int height);

/// The sizes that the window takes by itself.
namespace WindowSize
{

struct Size
{
    int width, height;
};

constexpr Size smallest { 400, 250 }, largest { 3840, 2160 }, openingWithCode { 640, 800 };

/// Below this height, the vertical layout has no room for the code panel.
constexpr int leastHeightForCode = 401;

/// As far as the corner can be dragged while the code panel is hidden.
Size largestWithoutCode (IPlugin::Type edition);

/// The least height at which the code panel has room below a grid that ends there, or else the largest.
int leastHeightWithCode (int gridBottom, IPlugin::Type edition);

/// The height that brings the code panel back as it was last seen, unless that would leave it too little room.
int heightWithCode (int lastHeightWithCode, int gridBottom, IPlugin::Type edition);

} // namespace WindowSize
} // namespace ateliq
