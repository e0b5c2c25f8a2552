/*
 * Paints a line of text over a progress fill and can clear that text after a delay. Each change of
 * text goes through `setTextToDisplay`, which stops the timer first, so an earlier countdown
 * cannot wipe a newer text.
 */
#include "workbench/StatusBar.h"

namespace ateliq
{

StatusBar::StatusBar()
{
    button.setConnectedEdges (juce::Button::ConnectedOnRight);
    setColour (backgroundColourId, juce::Colours::transparentBlack);
    setColour (fillColourId, juce::Colours::lightgrey);
}

void StatusBar::setTextToDisplay (const juce::String& newText)
{
    stopTimer();

    if (std::exchange (text, newText) != newText)
        repaint();
}

void StatusBar::showMessage (const juce::String& message, int milliseconds)
{
    setTextToDisplay (message);
    // Must come after the text is set, since that stops the timer.
    startTimer (milliseconds);
}

void StatusBar::timerCallback()
{
    setTextToDisplay ({});
}

void StatusBar::setProgress (double newProgress)
{
    if (std::exchange (progress, newProgress) != newProgress)
        repaint();
}

void StatusBar::colourChanged()
{
    repaint();
}

void StatusBar::paint (juce::Graphics& g)
{
    constexpr float corner = 3.0f, textHeight = 0.6f;
    constexpr int textIndent = 10;

    // The look and feel takes the size of the background from the button, which has to follow
    // ours.
    button.setBounds (getBounds());
    getLookAndFeel().drawButtonBackground (g, button, findColour (backgroundColourId), false, false);

    if (text.isEmpty())
        return;

    const auto inside = getLocalBounds().reduced (1).toFloat();

    juce::Path fill;
    // Progress is stored as given and limited only here: in a bar 202 wide, 0.25 fills 50 pixels
    // and 1.5 fills all 200.
    fill.addRoundedRectangle (inside.getX(), inside.getY(),
                              inside.getWidth() * static_cast<float> (std::clamp (progress, 0.0, 1.0)),
                              inside.getHeight(), corner, corner, true, false, true, false);

    g.setColour (findColour (fillColourId));
    g.fillPath (fill);

    g.setColour (juce::Colours::black);
    g.setFont (static_cast<float> (getHeight()) * textHeight);
    g.drawText (text, getLocalBounds().withX (textIndent), juce::Justification::centredLeft, false);
}

} // namespace ateliq
