#pragma once

#include "window/WindowLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <functional>

namespace ateliq
{

/// The corner by which the user sizes the window.
///
/// The mouse and the window are both measured in window units, so the corner stays under the pointer at any scale.
class Resizer final : public juce::ResizableCornerComponent
{
public:
    explicit Resizer (juce::Component& windowToSize)
        : ResizableCornerComponent (&windowToSize, &constrainer),
          window (windowToSize)
    {
    }

    void setLargestSize (WindowSize::Size largest)
    {
        constrainer.setSizeLimits (WindowSize::smallest.width, WindowSize::smallest.height, largest.width,
                                   largest.height);
    }

    /// Called during a drag down from the largest height to one with room for the code panel. The window is expected
    /// to show the code panel there, and to allow the larger sizes.
    std::function<void()> onRoomForCode;

    /// Whether the user has sized the window with it yet.
    bool hasBeenDragged() const { return dragged; }

    void mouseDown (const juce::MouseEvent& event) override
    {
        // A host may have handed the window a size for a moment that the corner cannot give it, such as the one that
        // it had before. A drag goes from the size that the corner allows, so that the window follows the pointer.
        startBounds = window.getBounds().withSize (std::min (window.getWidth(), constrainer.getMaximumWidth()),
                                                   std::min (window.getHeight(), constrainer.getMaximumHeight()));
        ResizableCornerComponent::mouseDown (event);
    }

    void mouseDrag (const juce::MouseEvent& event) override
    {
        dragged = true;

        // Without the code panel the window has nothing to show below its largest height, and a drag stops there. But
        // the corner is also the way on to the larger layouts: a second drag down, from there, shows the code panel.
        const auto largest = constrainer.getMaximumHeight(), down = event.getDistanceFromDragStartY();
        const auto height = startBounds.getHeight() + down;

        if (largest < WindowSize::leastHeightForCode && startBounds.getHeight() == largest
            && height >= WindowSize::leastHeightForCode && onRoomForCode)
            onRoomForCode();

        constrainer.setBoundsForComponent (
            &window, startBounds.withSize (startBounds.getWidth() + event.getDistanceFromDragStartX(), height), false,
            false, true, true);
    }

private:
    juce::Component& window;
    juce::ComponentBoundsConstrainer constrainer;
    juce::Rectangle<int> startBounds;
    bool dragged = false;
};

} // namespace ateliq
