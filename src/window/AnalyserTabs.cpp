/*
 * Feeds the analyser whose tab is in front and leaves the others idle. One atomic set of flags
 * carries the choice: setInView and each change of tab write it, analyse reads it on the audio
 * thread, and update reads it to work on what has arrived. While it is zero, neither does
 * anything.
 */
#include "window/AnalyserTabs.h"

#include "workbench/Colours.h"

namespace ateliq
{

AnalyserTabs::AnalyserTabs (juce::Component& settings)
{
    setLookAndFeel (&tabLookAndFeel);
    setColour (backgroundColourId, brumogrey);
    setTabBarDepth (24);
    setIndent (4);

    // The order matches the bits of Flags, because setInView finds a tab's bit by its index.
    addTab ("Scope", brumogrey, &oscilloscope, false);
    addTab ("Spectrum", brumogrey, &spectroscope, false);
    addTab ("Sonogram", brumogrey, &sonogram, false);
    addTab ("Settings", brumogrey, &settings, false);

    onTabChange = [this] (int, const juce::String&) { setInView ((getAnalyserFlags() & inView) != 0); };
}

AnalyserTabs::~AnalyserTabs()
{
    onTabChange = nullptr;
    clearTabs();
    // The look is a member, so it is destroyed before the base class that points to it.
    setLookAndFeel (nullptr);
}

void AnalyserTabs::setInView (bool isInView)
{
    // The shift binds first: the sonogram, at index 2, gives 2 << 2 = 8, and 9 with inView.
    // Settings gives 16, which selects no analyser.
    analyserFlags.store (isInView ? inView | scopeTab << getCurrentTabIndex() : 0, std::memory_order_relaxed);
}

void AnalyserTabs::analyse (const juce::AudioBuffer<float>& block, std::span<const float> debugAudio,
                            float sampleRate) noexcept
{
    // Read once, so that a change of tab cannot alter the choice halfway through a block.
    const auto flags = getAnalyserFlags();
    const auto debugCount = static_cast<int> (debugAudio.size());

    if ((flags & scopeTab) != 0)
    {
        if (debugAudio.empty())
            oscilloscope.copySamples (block);
        else
            oscilloscope.copySamples (block, debugAudio.data(), debugCount);
    }
    else if (auto* view = getFrequencyView (flags))
    {
        view->sampleRate = sampleRate;

        // A long block may have more samples than the mini plugin has room for in its debug signal.
        if (debugAudio.empty())
            view->copySamples (block.getReadPointer (0), block.getNumSamples());
        else
            view->copySamples (block.getReadPointer (0), block.getNumSamples(), debugAudio);
    }
}

void AnalyserTabs::update()
{
    if (auto* view = getFrequencyView (getAnalyserFlags()))
    {
        view->process();
        view->timerCallback();
    }
}

GraphicalComponent* AnalyserTabs::getFrequencyView (int flags)
{
    if ((flags & spectrumTab) != 0)
        return &spectroscope;

    return (flags & sonogramTab) != 0 ? &sonogram : nullptr;
}

} // namespace ateliq
