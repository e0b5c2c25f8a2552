/*
 * Carries samples from the audio thread to the message thread and turns menu choices into
 * settings. copySamples() queues one Sample per moment; useTimeSlice() later takes the message
 * manager's lock and calls process(), where a derived class empties the queue. A right click shows
 * the derived class's menu, whose ids pack a setting and a choice that choose() takes apart again.
 * Sizes in device pixels are remembered by their scale, so that a change of scale can trigger a
 * new layout.
 */
#include "window/analysers/GraphicalComponent.h"

#include "window/DevicePixels.h"
#include "workbench/menus/RichText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ateliq
{
namespace
{

constexpr int sleepTime = 5;
// An id splits without loss as long as a choice stays below 256: 0x40c is the setting 0x400, the
// FFT size, with the choice 12.
constexpr int settingBits = 0xf00, choiceBits = 0xff;

constexpr std::array amplitudeRangeNames { "Linear", "Logarithmic (-60db)", "Logarithmic (-100db)" };
// The number after the last range, here 3, so that the switch shares the setting's ids without
// clashing with a range.
constexpr int normaliseChoice = amplitudeRangeNames.size();

// A magnitude of 0.1 is -20 dB, which gives about 0.67 over 60 decibels and 0.8 over 100. It must
// not be negative, as the logarithm would be NaN.
float overDecibels (float magnitude, float decibels)
{
    return magnitude == 0 ? 0 : std::clamp (1 + 20 * std::log10 (magnitude) / decibels, 0.0f, 1.0f);
}

} // namespace

GraphicalComponent::GraphicalComponent (int queueCapacity, int timerMilliseconds)
    : fifo (queueCapacity),
      timerInterval (timerMilliseconds)
{
    setLookAndFeel (&lookAndFeel);
    // Obliges a derived class to paint its whole area, since nothing behind it is drawn first.
    setOpaque (true);
}

GraphicalComponent::~GraphicalComponent()
{
    // The look and feel is a member and dies before the Component base, which must not be left
    // pointing to it.
    setLookAndFeel (nullptr);
}

void GraphicalComponent::copySamples (const float* output, int count) noexcept
{
    fifo.writeSamples (count, [=] (int i) { return Sample { output[i], 0, false }; });
}

void GraphicalComponent::copySamples (const float* output, int count, std::span<const float> debug) noexcept
{
    const auto debugCount = static_cast<int> (debug.size());
    fifo.writeSamples (count,
                       [=] (int i) {
                           return Sample { output[i], i < debugCount ? debug[static_cast<size_t> (i)] : 0, true };
                       });
}

void GraphicalComponent::copySamples (float** channels, int count, int numChannels) noexcept
{
    // The sign is kept: 0.3 and -0.5 give -0.5. A NaN is never larger, so it is passed over, and
    // no channels at all give 0.
    const auto getLargest = [=] (int i)
    {
        float kept = 0;

        // Of two channels the second wins a tie; of more, the earliest does.
        for (int channel = 0; channel < numChannels; ++channel)
            if (const auto value = channels[channel][i];
                std::abs (value) > std::abs (kept) || (numChannels == 2 && std::abs (value) == std::abs (kept)))
                kept = value;

        return Sample { kept, 0, false };
    };

    fifo.writeSamples (count, getLargest);
}

int GraphicalComponent::useTimeSlice()
{
    // The queue is looked at first so that an idle view does not hold up the message thread. The
    // lock is not gained when this thread is asked to stop, and the samples then stay queued.
    if (fifo.getNumReady() > 0)
        if (const juce::MessageManagerLock lock (juce::Thread::getCurrentThread()); lock.lockWasGained())
            process();

    return sleepTime;
}

void GraphicalComponent::choose (int menuId)
{
    // The menu was dismissed without a choice. Settings start at 0x100, so no item has this id.
    if (menuId == 0)
        return;

    const auto setting = static_cast<Setting> (menuId & settingBits);
    const auto choice = menuId & choiceBits;

    // Must come before the cast below, as this choice is not a value of AmplitudeRange.
    if (setting == Setting::amplitude && choice == normaliseChoice)
        normalise = ! normalise;
    else if (setting == Setting::amplitude)
        amplitudeRange = static_cast<AmplitudeRange> (choice);

    settingChosen (setting, choice);
}

void GraphicalComponent::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
        return;

    menu = createMenu();
    menu.setLookAndFeel (&lookAndFeel);
    menu.showMenuAsync (PopupMenu::Options().withTargetComponent (this).withMousePosition(),
                        [this] (int id) { choose (id); });
}

void GraphicalComponent::visibilityChanged()
{
    if (isVisible())
        startTimer (timerInterval);
    else
        stopTimer();
}

float GraphicalComponent::toLinear (float magnitude)
{
    return std::clamp (magnitude, 0.0f, 1.0f);
}

float GraphicalComponent::toLogarithmic60 (float magnitude)
{
    return overDecibels (magnitude, 60);
}

float GraphicalComponent::toLogarithmic (float magnitude)
{
    return overDecibels (magnitude, 100);
}

float GraphicalComponent::toHeight (float magnitude) const
{
    return amplitudeRange == AmplitudeRange::logarithmic60    ? toLogarithmic60 (magnitude)
           : amplitudeRange == AmplitudeRange::logarithmic100 ? toLogarithmic (magnitude)
                                                              : toLinear (magnitude);
}

PopupMenu GraphicalComponent::createChoices (Setting setting, std::span<const char* const> names, int present,
                                             int first)
{
    PopupMenu choices;

    for (auto choice = first; const auto* name : names)
    {
        choices.addItem (static_cast<int> (setting) + choice, PopupString (name), true, choice == present);
        ++choice;
    }

    return choices;
}

PopupMenu GraphicalComponent::createAmplitudeMenu()
{
    auto choices = createChoices (Setting::amplitude, amplitudeRangeNames, static_cast<int> (amplitudeRange));
    choices.addSeparator();
    choices.addItem (static_cast<int> (Setting::amplitude) + normaliseChoice, PopupString ("Normalise"), true,
                     normalise);
    return choices;
}

juce::AttributedString GraphicalComponent::PopupString (const char* text)
{
    return richText (text, lookAndFeel.getPopupMenuFont(), juce::Colours::white);
}

juce::Rectangle<int> GraphicalComponent::getPixelBounds (int widths)
{
    pixelScale = getDevicePixelScale (*this);

    const auto inPixels = [this] (int size)
    { return std::max (1, static_cast<int> (static_cast<float> (size) * pixelScale)); };

    // The width is multiplied before it is scaled and cut to whole pixels: two widths of 101 at a
    // scale of 1.5 give 303, not twice 151.
    return { inPixels (widths * getWidth()), inPixels (getHeight()) };
}

void GraphicalComponent::followDevicePixels()
{
    // An override of resized() has to call getPixelBounds(), which stores the new scale; otherwise
    // each call here would lay the view out again.
    if (getDevicePixelScale (*this) != pixelScale)
        resized();
}

} // namespace ateliq
