/*
 * Makes a label into a command line that opens its editor again after each command. The text is
 * taken out of the label before `onCommand` runs, and the prompt is only painted, so it never
 * becomes part of a command.
 */
#include "workbench/console/ConsoleInput.h"

#include "workbench/IncomingText.h"
#include "workbench/editor/CodeFont.h"

namespace ateliq::Code
{
namespace
{

constexpr int promptWidth = 50;

} // namespace

ConsoleInput::ConsoleInput()
{
    setEditable (true, false, false);
    setColour (backgroundColourId, juce::Colours::lightgrey);
    // The field has to be see-through, because the label paints the prompt beneath it.
    setColour (backgroundWhenEditingColourId, juce::Colours::transparentBlack);
    setFont (codeFont());
    checkIncomingText (*this);
}

juce::TextEditor* ConsoleInput::createEditorComponent()
{
    auto* field = juce::Label::createEditorComponent();
    field->setIndents (promptWidth, 4);
    return field;
}

void ConsoleInput::textWasEdited()
{
    const auto command = getText();
    setText ({}, juce::dontSendNotification);

    if (command.isNotEmpty() && onCommand)
        onCommand (command);

    // The editor can take the keyboard focus only while it is on screen.
    if (isShowing())
        showEditor();
}

void ConsoleInput::paint (juce::Graphics& g)
{
    // The label itself never keeps any text, so this draws only its background and its outline.
    juce::Label::paint (g);

    g.setFont (getFont());
    g.setColour (findColour (textColourId).withMultipliedAlpha (0.5f));
    g.drawText (prompt, getBorderSize().subtractedFrom (getLocalBounds()), juce::Justification::centredLeft);
}

} // namespace ateliq::Code
