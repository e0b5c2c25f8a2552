#include "window/WindowObserver.h"

namespace ateliq
{

WindowObserver::WindowObserver (juce::Component& componentToSize, std::function<void (bool)> callback)
    : component (componentToSize),
      onChange (std::move (callback)),
      watcher (component.getWindowHandle()),
      lastFrame (component.getLocalBounds())
{
}

void WindowObserver::update()
{
    const auto hostWindow = watcher.poll();
    const auto before = std::exchange (filled, hostWindow);

    if (hostWindow.has_value() != before.has_value())
        onChange (hostWindow.has_value());

    if (hostWindow && hostWindow != before)
        fill (*hostWindow);
    else if (! hostWindow && before)
        component.setSize (lastFrame.getWidth(), lastFrame.getHeight());
    else if (! hostWindow)
        lastFrame = component.getLocalBounds(); // By the time we hear of a change, the host may have resized us.
}

void WindowObserver::fill (juce::Rectangle<int> hostWindow)
{
    auto* peer = component.getPeer();

    if (peer == nullptr)
        return;

    // The host's own bars above and beside us keep their room.
    const auto& outermost = peer->getComponent();
    const auto pixelsPerUnit = static_cast<float> (peer->getPlatformScaleFactor()) * outermost.getDesktopScaleFactor();
    const auto corner = component.getLocalPoint (&outermost, hostWindow.getBottomRight().toFloat() / pixelsPerUnit);

    component.setSize (static_cast<int> (corner.x), static_cast<int> (corner.y));
}

} // namespace ateliq
