#pragma once

#include "platform/HostFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace ateliq
{

/// Has a component fill the screen while the host's window around it is full screen, and gives it its size back after.
class WindowObserver
{
public:
    /// The component must be in a native window. The callback is told of each change, just before the new size is set.
    WindowObserver (juce::Component&, platform::HostFrame&, std::function<void (bool fullScreen)> onChange);

    /// To be called on every tick.
    void update();

private:
    void windowDidEnterFullScreen (juce::Point<int> corner);
    void windowDidExitFullScreen();
    void fillScreenFrom (juce::Point<int> corner);

    juce::Component& component;
    platform::HostFrame& frame;
    std::function<void (bool)> onChange;
    std::optional<juce::Point<int>> lastCorner;
    juce::Rectangle<int> lastFrame;
};

} // namespace ateliq
