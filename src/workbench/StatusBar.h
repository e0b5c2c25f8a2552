#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq
{

/// A line of status text on a button-like background, over a fill that shows progress.
///
/// It repaints only when something changes, and shows no fill while there is no text.
class StatusBar : public juce::Component, private juce::Timer
{
public:
    enum ColourIds { backgroundColourId = juce::ProgressBar::backgroundColourId, fillColourId = 0x1001b00 };

    StatusBar();

    /// Shows the text until another replaces it.
    void setTextToDisplay (const juce::String&);

    /// Shows the text for that long, unless another replaces it sooner.
    void showMessage (const juce::String&, int milliseconds);

    const juce::String& getText() const { return text; }

    /// Whether the text on show will go away by itself.
    bool hasCountdown() const { return isTimerRunning(); }

    /// How much of the bar is filled, from 0 to 1.
    void setProgress (double);
    double getProgress() const { return progress; }

    void paint (juce::Graphics&) override;
    void colourChanged() override;

private:
    void timerCallback() override;

    juce::TextButton button; ///< Never shown: the look and feel draws our background after it.
    juce::String text;
    double progress = 0.0;
};

} // namespace ateliq
