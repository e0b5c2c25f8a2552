#pragma once

#include "window/WindowLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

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
        heightAtMouseDown = window.getHeight();
        ResizableCornerComponent::mouseDown (event);
    }

    void mouseDrag (const juce::MouseEvent& event) override
    {
        dragged = true;

        // Without the code panel the window has nothing to show below its largest height, and a drag stops there. But
        // the corner is also the way on to the larger layouts: a second drag, from there, shows the code panel.
        // A host may have made the window taller than that for a moment, and a drag upwards from there is no such push.
        const auto largest = constrainer.getMaximumHeight(), down = event.getDistanceFromDragStartY();

        if (largest < WindowSize::leastHeightForCode && heightAtMouseDown >= largest && down > 0
            && heightAtMouseDown + down >= WindowSize::leastHeightForCode && onRoomForCode)
            onRoomForCode();

        ResizableCornerComponent::mouseDrag (event);
    }

private:
    juce::Component& window;
    juce::ComponentBoundsConstrainer constrainer;
    int heightAtMouseDown = 0;
    bool dragged = false;
};

} // namespace ateliq
