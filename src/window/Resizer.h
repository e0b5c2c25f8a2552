#pragma once

#include "window/WindowLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq
{

/// The corner by which the user sizes the window.
///
/// The mouse and the window are both measured in window units, so the corner stays under the pointer at any scale.
class Resizer final : public juce::ResizableCornerComponent
{
public:
    explicit Resizer (juce::Component& window) : ResizableCornerComponent (&window, &constrainer) {}

    void setLargestSize (WindowSize::Size largest)
    {
        constrainer.setSizeLimits (WindowSize::smallest.width, WindowSize::smallest.height, largest.width,
                                   largest.height);
    }

    /// Whether the user has sized the window with it yet.
    bool hasBeenDragged() const { return dragged; }

    void mouseDrag (const juce::MouseEvent& event) override
    {
        dragged = true;
        ResizableCornerComponent::mouseDrag (event);
    }

private:
    juce::ComponentBoundsConstrainer constrainer;
    bool dragged = false;
};

} // namespace ateliq
