#include "window/WindowObserver.h"

#include "window/DevicePixels.h"

namespace ateliq
{

WindowObserver::WindowObserver (juce::Component& componentToSize, platform::HostFrame& hostFrame,
                                std::function<void (bool)> callback)
    : component (componentToSize),
      frame (hostFrame),
      onChange (std::move (callback)),
      lastFrame (component.getLocalBounds())
{
}

void WindowObserver::update()
{
    const auto corner = frame.pollFullScreen();
    const auto before = std::exchange (lastCorner, corner);

    if (corner && ! before)
        windowDidEnterFullScreen (*corner);
    else if (! corner && before)
        windowDidExitFullScreen();
    else if (corner != before)
        fillScreenFrom (*corner);
    else if (! corner)
        lastFrame = component.getLocalBounds(); // By the time we hear of a change, the host may have resized us.
}

void WindowObserver::windowDidEnterFullScreen (juce::Point<int> corner)
{
    onChange (true);
    fillScreenFrom (corner);
}

void WindowObserver::windowDidExitFullScreen()
{
    onChange (false);
    component.setSize (lastFrame.getWidth(), lastFrame.getHeight());
}

void WindowObserver::fillScreenFrom (juce::Point<int> corner)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = displays.getDisplayForPoint (corner, true);
    auto* peer = component.getPeer();

    if (display == nullptr || peer == nullptr)
        return;

    // The screen decides, as a host's window may take its size from ours. The host's bars above us keep their room.
    const auto pixels = displays.logicalToPhysical (display->totalArea, display).getBottomRight() - corner;
    const auto& outermost = peer->getComponent();
    const auto size = component.getLocalPoint (&outermost, pixels.toFloat() / getDevicePixelScale (outermost)).toInt();

    component.setSize (size.x, size.y);
}

} // namespace ateliq
