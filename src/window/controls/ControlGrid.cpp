/*
 * Joins the widgets of the declared controls to the processor, with one Cell for each. A user's
 * move arrives through a widget's callbacks and goes on to the mini plugin, for an edit also to
 * the host as part of a change gesture, and then to onAction. In the other direction, Cell::update
 * reads the processor's value and shows it if it differs from the one last shown. Cells refer to
 * the grid's declarations and placement, so they are built after these and cleared before them.
 */
#include "window/controls/ControlGrid.h"

#include "window/controls/ControlWidget.h"

#include <cmath>
#include <optional>

namespace ateliq
{

/// One control: its widget, its label, and its line to the processor.
class ControlGrid::Cell
{
public:
    Cell (ControlGrid& owner, size_t controlIndex)
        : grid (owner),
          processor (owner.processor),
          index (static_cast<int> (controlIndex)),
          control (owner.declarations.controls[controlIndex]),
          widget (createWidget (control))
    {
        const auto area = grid.placement.widgets[controlIndex];

        add (widget->getComponent(), area);

        if (control.hasLabel() && area != juce::Rectangle<int>())
            addLabel (placeLabel (area));

        // The callbacks capture this, so a cell must keep its address. The unique_ptrs in the
        // grid's vector see to that when the vector grows.
        widget->onGesture = [this] (bool isHeld) { setHeld (isHeld); };
        widget->onEdit = [this] (float value) { edit (value); };
        widget->onPress = [this] (float value) { press (value); };
    }

    /// A build may replace the control in the middle of a drag, and the host waits for the end of each gesture.
    ~Cell() { setHeld (false); }

    juce::Component& getWidget() const { return widget->getComponent(); }

    void update()
    {
        if (held || control.type == Declarations::Type::button)
            return;

        const auto value = processor.getParameter (index, false);

        // NaN never equals shown, so without its own test it would be passed on at every call. At
        // the first call shown is empty and equals nothing, so the widget gets its starting value.
        if (std::isnan (value) || value == shown)
            return;

        shown = value;
        widget->showValue (value);
        tellMiniPlugin (value);
    }

private:
    void add (juce::Component& component, juce::Rectangle<int> area)
    {
        component.setBounds (area);
        grid.addAndMakeVisible (component);
        // The widget was built without a parent. Only as a child of the grid does it find the
        // grid's look and feel, and it has to be told to apply it.
        component.sendLookAndFeelChange();
    }

    void addLabel (juce::Rectangle<int> area)
    {
        const auto isWheel = control.type == Declarations::Type::wheel;

        label.setText (control.name, juce::dontSendNotification);
        label.setFont (juce::Font (13.0f, isWheel ? juce::Font::bold : juce::Font::plain));
        label.setJustificationType (juce::Justification::centred);
        label.setInterceptsMouseClicks (false, false);

        if (isWheel)
            label.setColour (juce::Label::textColourId, juce::Colours::grey);

        add (label, area);
    }

    juce::AudioProcessorParameter& hostParameter() const { return *processor.getParameters()[index]; }

    void setHeld (bool isHeld)
    {
        // A repeated state is ignored, which keeps every begin paired with exactly one end.
        if (std::exchange (held, isHeld) == isHeld)
            return;

        if (held)
            hostParameter().beginChangeGesture();
        else
            hostParameter().endChangeGesture();
    }

    void edit (float value)
    {
        // A choice from a menu or a click on a toggle is a whole gesture by itself.
        const auto wasHeld = held;
        // During a drag this changes nothing, and neither does restoring wasHeld below, so the
        // gesture stays open until the drag ends.
        setHeld (true);

        tellMiniPlugin (value);
        processor.setParameterNotifyingHost (index, control.normalise (value));

        // By way of the host's range of 0 to 1, the third option may have become 1.9999999.
        if (control.type == Declarations::Type::menu)
            processor.plugin->setParameter (static_cast<unsigned> (index), value, false);

        processor.markSongChanged();

        // Reads the value back instead of keeping the argument, as the way through the host's
        // range may have altered it slightly. With the argument, the next update could take the
        // user's own edit for a change from elsewhere.
        shown = processor.getParameter (index, false);
        setHeld (wasHeld);
        grid.onAction();
    }

    // A press goes to the mini plugin alone; no host parameter changes and no gesture is opened.
    void press (float value)
    {
        tellMiniPlugin (value);
        grid.onAction();
    }

    void tellMiniPlugin (float value)
    {
        // A float beyond the range of int has no defined conversion, so the value is limited
        // first.
        if (control.type == Declarations::Type::wheel && processor.type == IPlugin::Type::synth)
            turnSynthWheel (static_cast<int> (std::clamp (value, -1.0e6f, 1.0e6f)));

        const auto isMenu = control.type == Declarations::Type::menu;
        processor.onParameter (index, isMenu ? static_cast<float> (optionOf (value)) : value);
    }

    void turnSynthWheel (int position)
    {
        constexpr auto pitchWheelCentre = 8192.0f;
        constexpr auto modulationController = 1;

        // The initial value tells the wheels apart: one that rests at 8192, the middle of MIDI's
        // 14-bit range, bends the pitch, and any other sends controller 1, modulation.
        if (control.initial == pitchWheelCentre)
            processor.onPitchWheel (position);
        else
            processor.onControlChange (modulationController, position);
    }

    ControlGrid& grid;
    PluginAudioProcessor& processor;
    const int index;
    const Declarations::Control& control;
    // Built from control, so it must be declared after it.
    const std::unique_ptr<ControlWidget> widget;
    juce::Label label;

    /// The processor's value when the widget and the mini plugin were last brought up to date. The widget's own
    /// would not do for the comparison, as it is rounded.
    std::optional<float> shown;
    // True between the begin and the end of the host's gesture.
    bool held = false;
};

ControlGrid::ControlGrid (PluginAudioProcessor& processorToUse) : processor (processorToUse)
{
    setInterceptsMouseClicks (false, true);
    setLookAndFeel (&controlLookAndFeel);
}

ControlGrid::~ControlGrid()
{
    // The cells end their gestures and leave the grid while it is still whole. The look and feel
    // is a member and dies before the Component base, which therefore has to let go of it here.
    cells.clear();
    setLookAndFeel (nullptr);
}

void ControlGrid::setDeclarations (Declarations newDeclarations)
{
    cells.clear();
    declarations = std::move (newDeclarations);
    placement = placeControls (declarations);

    // A control without a widget gets a null entry, so that positions here match the indices of
    // the controls.
    for (size_t index = 0; index < declarations.controls.size(); ++index)
        cells.push_back (declarations.controls[index].hasWidget() ? std::make_unique<Cell> (*this, index) : nullptr);
}

juce::Component* ControlGrid::getWidget (size_t index) const
{
    return index < cells.size() && cells[index] != nullptr ? &cells[index]->getWidget() : nullptr;
}

void ControlGrid::update()
{
    for (size_t index = 0; getWidget (index) != nullptr; ++index)
        cells[index]->update();
}

} // namespace ateliq
