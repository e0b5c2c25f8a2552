/*
 * Wraps JUCE's sliders, buttons and combo boxes in one interface, with createWidget choosing the
 * wrapper by the control's type. What the user does leaves through onGesture, onEdit and onPress.
 * Values come in through showValue, which changes the JUCE component without a notification;
 * otherwise each value shown would return as an edit by the user.
 */
#include "window/controls/ControlWidget.h"

#include "workbench/Colours.h"
#include "workbench/menus/ComboBox.h"

#include <algorithm>
#include <cmath>

namespace ateliq
{
namespace
{

using Control = Declarations::Control;
using Type = Declarations::Type;

/// A slider needs a finite range of some length that runs upwards, whatever was declared.
juce::Range<double> sliderRange (const Control& control)
{
    // An infinite or NaN end can't be drawn, so the range becomes 0 to 1.
    if (! std::isfinite (control.min) || ! std::isfinite (control.max))
        return { 0.0, 1.0 };

    const double low = std::min (control.min, control.max), high = std::max (control.min, control.max);
    // Ends in the wrong order were swapped above: 10 to 0 becomes 0 to 10. Equal ends are moved
    // apart by 0.001, as at 5, or in proportion when the number is large, since 0.001 would vanish
    // in rounding there: at 1.0e12 the gap is 1000.
    return { low, low < high ? high : low + std::max (0.001, std::abs (low) * 1.0e-9) };
}

juce::Slider::SliderStyle sliderStyle (const Control& control)
{
    if (control.type == Type::knob || control.type == Type::wheel)
        return juce::Slider::Rotary;

    // A bar runs along the longer side, and a square one is vertical.
    return control.bounds.width > control.bounds.height ? juce::Slider::LinearBar : juce::Slider::LinearBarVertical;
}

bool hasTextBox (const Control& control)
{
    // Widths from 1 up to just under 40 go without a text box; a width below 1 doesn't count as
    // narrow.
    return control.type != Type::wheel && (control.bounds.width < 1 || control.bounds.width >= 40);
}

std::unique_ptr<juce::Slider> createSlider (const Control& control, float initial)
{
    if (control.type == Type::meter)
        return std::make_unique<Meter>();

    if (control.type != Type::wheel)
        return std::make_unique<juce::Slider>();

    auto wheel = std::make_unique<Wheel>();
    // Where the wheel returns to when it is let go, see stoppedDragging.
    wheel->initial = initial;
    return wheel;
}

class SliderWidget final : public ControlWidget, private juce::Slider::Listener
{
public:
    explicit SliderWidget (const Control& control)
    {
        const auto initial = std::isfinite (control.initial) ? control.initial : 0.0f;

        slider = createSlider (control, initial);
        // A disabled slider ignores the mouse but still follows setValue, which is what a meter
        // needs.
        slider->setEnabled (control.type != Type::meter);
        slider->setSliderStyle (sliderStyle (control));
        // The step of 0.001 rounds what the slider holds, so getValue may differ slightly from the
        // value that was passed to showValue.
        slider->setRange (sliderRange (control), 0.001);
        slider->setDoubleClickReturnValue (true, initial);
        slider->setColour (juce::Slider::thumbColourId, juce::Colours::white);
        slider->setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::white);

        if (hasTextBox (control))
            slider->setTextBoxStyle (juce::Slider::TextBoxBelow, false, 50, 17);
        else
            slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

        // Comes last, so that none of the settings above can be reported as an edit.
        slider->addListener (this);
    }

    /// A slider that is deleted in the middle of a drag still reports its end.
    ~SliderWidget() override { slider->removeListener (this); }

    juce::Component& getComponent() override { return *slider; }

    void showValue (float value) override
    {
        slider->setValue (slider->getRange().clipValue (value), juce::dontSendNotification);
    }

private:
    void sliderDragStarted (juce::Slider*) override { onGesture (true); }
    void sliderValueChanged (juce::Slider*) override { onEdit (static_cast<float> (slider->getValue())); }
    void sliderDragEnded (juce::Slider*) override { onGesture (false); }

    std::unique_ptr<juce::Slider> slider;
};

class ButtonWidget final : public ControlWidget, private juce::Button::Listener
{
public:
    explicit ButtonWidget (const Control& control) : button (control.name)
    {
        button.setColour (juce::TextButton::buttonColourId, juce::Colours::white);
        button.setColour (juce::TextButton::buttonOnColourId, brumoblue);
        // Toggles and momentary buttons share this class, and the other methods tell them apart by
        // this setting.
        button.setClickingTogglesState (control.type == Type::toggle);
        button.addListener (this);
    }

    juce::Component& getComponent() override { return button; }

    void showValue (float value) override
    {
        // A momentary button stays off whatever the value is.
        button.setToggleState (button.getClickingTogglesState() && value != 0.0f, juce::dontSendNotification);
    }

private:
    /// JUCE reports a click after the release, which is why a momentary button's value is 0.
    void buttonClicked (juce::Button*) override
    {
        // JUCE flips a toggle before it reports the click, so this reads the new state.
        if (button.getClickingTogglesState())
            onEdit (button.getToggleState() ? 1.0f : 0.0f);
        else
            onPress (0.0f);
    }

    juce::TextButton button;
};

class MenuWidget final : public ControlWidget, private juce::ComboBox::Listener
{
public:
    // Each item's id is the option's index plus 1, because JUCE uses id 0 for no selection. The
    // third option has id 3, and comboBoxChanged reports it as 2.
    explicit MenuWidget (const Control& control)
    {
        // JUCE drops an item that has no text.
        for (auto option = 0; option < control.options.size(); ++option)
            menu.addItem (control.options[option].isEmpty() ? " " : control.options[option], option + 1);

        menu.setColour (juce::ComboBox::buttonColourId, juce::Colour (0xffc0c0c0));
        menu.addListener (this);
    }

    juce::Component& getComponent() override { return menu; }
    void showValue (float value) override { menu.setSelectedId (optionOf (value) + 1, juce::dontSendNotification); }

private:
    void comboBoxChanged (juce::ComboBox*) override { onEdit (static_cast<float> (menu.getSelectedId() - 1)); }

    ComboBox menu;
};

} // namespace

std::unique_ptr<ControlWidget> createWidget (const Control& control)
{
    switch (control.type)
    {
        case Type::knob:
        case Type::slider:
        case Type::meter:
        case Type::wheel: return std::make_unique<SliderWidget> (control);
        case Type::button:
        case Type::toggle: return std::make_unique<ButtonWidget> (control);
        case Type::menu: return std::make_unique<MenuWidget> (control);
        case Type::none: break;
    }

    // Reached for a control of type none, so a caller has to rule that type out before it uses the
    // result.
    return nullptr;
}

// A wheel that starts at 8192 springs back there on release, while one that starts at 0 stays
// where the user left it.
void Wheel::stoppedDragging()
{
    // At once, so that the host takes it for the end of the same gesture.
    if (initial != 0.0f)
        setValue (initial, juce::sendNotificationSync);
}

} // namespace ateliq
