#pragma once

#include "window/controls/Declarations.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace ateliq
{

/// The slider, button or menu of one control, behind one face.
class ControlWidget
{
public:
    virtual ~ControlWidget() = default;

    virtual juce::Component& getComponent() = 0;

    /// Shows a value without taking it for something that the user did.
    virtual void showValue (float) = 0;

    std::function<void (bool held)> onGesture; ///< The user takes hold of the control, or lets go.
    std::function<void (float)> onEdit;        ///< The user gives it a new value.
    std::function<void (float)> onPress;       ///< A momentary button, which has no value of its own, was clicked.
};

/// Null for a type that has no widget.
std::unique_ptr<ControlWidget> createWidget (const Declarations::Control&);

/// A bar that only the mini plugin moves, without a number.
class Meter : public juce::Slider
{
public:
    juce::String getTextFromValue (double) override { return {}; }
};

/// A knob that springs back to its initial value when it is released, unless that is 0.
class Wheel : public juce::Slider
{
public:
    void stoppedDragging() override;

    float initial = 0.0f;
};

} // namespace ateliq
