#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq::test
{

/// An event to pass straight to one of a component's mouse callbacks.
inline juce::MouseEvent mouseAt (juce::Component& target, juce::Point<int> position, juce::ModifierKeys buttons = {})
{
    const auto now = juce::Time::getCurrentTime();
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto where = position.toFloat();

    return { source, where, buttons, 0, 0, 0, 0, 0, &target, &target, now, where, now, 1, false };
}

/// Presses the mouse on whichever part of a visible component lies at that point.
inline void pressAt (juce::Component& component, juce::Point<int> position,
                     juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
{
    auto& target = *component.getComponentAt (position);
    target.mouseDown (mouseAt (target, target.getLocalPoint (&component, position), buttons));
}

/// Turns the wheel over the component: up for a positive number of notches, down for a negative one.
inline void turnWheel (juce::Component& target, int notches)
{
    for (int i = 0; i < std::abs (notches); ++i)
        target.mouseWheelMove (mouseAt (target, {}), { 0, notches > 0 ? 0.2f : -0.2f, false, false, false });
}

} // namespace ateliq::test
