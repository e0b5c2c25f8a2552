#pragma once

#include "window/analysers/drow/FifoBuffer.h"
#include "workbench/menus/DarkMenuLookAndFeel.h"
#include "workbench/menus/PopupMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <span>

namespace ateliq
{

/// The base of the analysers: a view that is fed by the audio thread and does all its work on the message thread.
///
/// The `copySamples` are for the audio thread, and neither wait nor allocate: what does not fit the queue is dropped.
/// Everything else is for the message thread.
class GraphicalComponent : public juce::Component, public juce::TimeSliceClient, public juce::Timer
{
public:
    enum class AmplitudeRange { linear, logarithmic60, logarithmic100 };

    class Spectrum;

    ~GraphicalComponent() override;

    /// A block of the output alone.
    void copySamples (const float* output, int count) noexcept;

    /// A block of the output with the debug signal that goes with it, which counts as 0 where it falls short.
    void copySamples (const float* output, int count, std::span<const float> debug) noexcept;

    /// A block of several channels, of which each moment's sample of the largest magnitude is taken.
    void copySamples (float** channels, int count, int numChannels) noexcept;

    /// Works on the samples that have arrived.
    virtual void process() = 0;

    /// Lets a `juce::TimeSliceThread` call `process()`, under the message manager's lock.
    int useTimeSlice() override;

    /// The right-click menu, with the present settings ticked.
    virtual PopupMenu createMenu() = 0;

    /// Changes the setting that the menu has under that id.
    void choose (int menuId);

    void mouseDown (const juce::MouseEvent&) override;
    void visibilityChanged() override;

    /// From a magnitude to a fraction of the height: 1 for 0 dB, and 0 for silence, -60 dB or -100 dB. A NaN stays one.
    static float toLinear (float magnitude);
    static float toLogarithmic60 (float magnitude);
    static float toLogarithmic (float magnitude);

    /// The rate of the incoming samples. Any thread may set it.
    std::atomic<float> sampleRate { 44100.0f };

protected:
    /// One moment of both signals. They share a queue so that they cannot fall out of step.
    struct Sample
    {
        float output, debug;
        bool hasDebug;
    };

    /// A menu id is one of these plus the number of a choice.
    enum class Setting { axisOrLatch = 0x100, amplitude = 0x200, fftWindow = 0x300, fftSize = 0x400 };

    static inline const juce::Colour outputColour { 0xffffffff }, debugColour { 0xffffff00 };

    /// The timer runs only while the view is visible.
    GraphicalComponent (int queueCapacity, int timerMilliseconds);

    /// Called after `choose` has dealt with the amplitude settings itself.
    virtual void settingChosen (Setting, int choice) = 0;

    /// Whichever of the three maps the amplitude range asks for.
    float toHeight (float magnitude) const;

    /// A sub-menu whose choices are numbered from `first`, with the present one ticked.
    PopupMenu createChoices (Setting, std::span<const char* const> names, int present, int first = 0);
    PopupMenu createAmplitudeMenu();
    juce::AttributedString PopupString (const char*);

    /// The size in the screen's pixels, at least 1 x 1, with every scale that a host or the screen adds.
    juce::Rectangle<int> getPixelBounds (int widths = 1);

    /// Lays the view out again when it spans other pixels than at the last `getPixelBounds`. A host's scale, or
    /// another screen, changes them while the view keeps its size.
    void followDevicePixels();

    drow::FifoBuffer<Sample> fifo;
    AmplitudeRange amplitudeRange = AmplitudeRange::linear;
    bool normalise = false;

private:
    struct LookAndFeel : DarkMenuLookAndFeel
    {
        LookAndFeel() : DarkMenuLookAndFeel (2) {}
        juce::Font getPopupMenuFont() override { return { 12.0f }; }
    };

    const int timerInterval;
    float pixelScale = 0;
    LookAndFeel lookAndFeel;
    PopupMenu menu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphicalComponent)
};

} // namespace ateliq
