/*
 * Builds a row of six joined buttons from one table and sets their captions, colours and enabled
 * states from a `State`. The constructor places the buttons and ties each to the shared callback
 * with its ID. After that `show` alone changes how they look, and it works out everything from the
 * state it is given, so calls may come in any order.
 */
#include "workbench/panel/ButtonRow.h"

#include "workbench/Colours.h"

namespace ateliq::Code
{
namespace
{

using Id = ButtonRow::Id;

struct Look
{
    Id id;
    const char* text;
    juce::Colour off, on;
};

// The order here is the order from left to right. "Build" has to stay last, because it alone gets
// a free right edge.
const std::array<Look, 6> looks { {
    { Id::resume, "Resume", brumodebug, brumodebug },
    { Id::debug, "Debug", brumogrey, brumodebug },
    { Id::help, "Help", brumogrey, juce::Colour (128, 128, 128) },
    { Id::save, "Save", brumogrey, juce::Colour (128, 128, 128) },
    { Id::unload, "Unload", brumogrey, juce::Colour (128, 128, 128) },
    { Id::build, "Build", brumogrey, brumoblue },
} };

} // namespace

ButtonRow::ButtonRow (const std::function<void (Id)>& onPress)
{
    // The row itself lets clicks through, so the empty place of a hidden "Resume" does not block
    // what lies beneath.
    setInterceptsMouseClicks (false, true);
    auto x = 0;

    for (const auto& look : looks)
    {
        auto& button = (*this)[look.id];
        button.setButtonText (look.text);
        button.setColour (juce::TextButton::buttonColourId, look.off);
        button.setColour (juce::TextButton::buttonOnColourId, look.on);
        button.setConnectedEdges (juce::Button::ConnectedOnLeft
                                  | (look.id == Id::build ? 0 : juce::Button::ConnectedOnRight));

        button.setTriggeredOnMouseDown (look.id != Id::resume);
        // Each button keeps its own copy of the callback, so the caller's need not outlive the
        // constructor.
        button.onClick = [onPress, id = look.id] { onPress (id); };

        // The user goes on typing after a press.
        button.setMouseClickGrabsKeyboardFocus (false);

        // Neighbours share the line between them.
        button.setBounds (x, 0, look.id == Id::resume ? resumeWidth : buttonWidth, height);
        // "Resume" spans 0 to 57, so "Debug" starts at 56 and "Help" at 102.
        x = button.getRight() - 1;

        addAndMakeVisible (button);
    }

    // Hides "Resume", which the loop has just made visible.
    show ({});
}

void ButtonRow::show (const State& state)
{
    auto& row = *this;
    const auto debuggerIsWanted = state.debugging || state.buildingForDebugger;

    row[Id::resume].setVisible (state.paused);

    row[Id::debug].setButtonText (state.debugging ? "Stop" : "Debug");
    row[Id::debug].setColour (juce::TextButton::buttonColourId, debuggerIsWanted ? brumodebug : brumogrey);
    row[Id::debug].setToggleState (state.debugBuildLoaded, juce::dontSendNotification);

    row[Id::help].setToggleState (state.helpShown, juce::dontSendNotification);
    row[Id::unload].setButtonText (state.pluginLoaded ? "Unload" : "Load");
    // A build for the debugger colours "Debug" instead.
    row[Id::build].setToggleState (state.building && ! state.buildingForDebugger, juce::dontSendNotification);

    for (const auto id : { Id::save, Id::unload, Id::build })
        row[id].setEnabled (! debuggerIsWanted);
}

} // namespace ateliq::Code
