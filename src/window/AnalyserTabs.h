#pragma once

#include "window/analysers/AudioOscilloscope.h"
#include "window/analysers/Sonogram.h"
#include "window/analysers/Spectroscope.h"
#include "workbench/LookAndFeel_TB.h"
#include "workbench/TabbedComponent.h"

#include <atomic>
#include <span>

namespace ateliq
{

/// The window's tabs: "Scope", "Spectrum", "Sonogram" and "Settings". Only an analyser that can be seen is fed.
class AnalyserTabs final : public TabbedComponent_
{
public:
    /// The bits of `getAnalyserFlags`: whether the tabs are in the window at all, and which of them is in front.
    enum Flags { inView = 1, scopeTab = 2, spectrumTab = 4, sonogramTab = 8 };

    /// The settings must outlive the tabs.
    explicit AnalyserTabs (juce::Component& settings);
    ~AnalyserTabs() override;

    void setInView (bool);
    int getAnalyserFlags() const { return analyserFlags.load (std::memory_order_relaxed); }

    /// For the audio thread. The debug audio may be empty, and is no longer than the block.
    void analyse (const juce::AudioBuffer<float>& block, std::span<const float> debugAudio, float sampleRate) noexcept;

    /// Has the spectrum or the sonogram work on what has arrived. The scope runs on a timer of its own.
    void update();

private:
    /// The spectrum or the sonogram, if the flags select one.
    GraphicalComponent* getFrequencyView (int flags);

    static constexpr int largestFFTSizeLog2 = 16;

    std::atomic<int> analyserFlags = 0;
    LookAndFeel_TB tabLookAndFeel;
    AudioOscilloscope oscilloscope;
    Spectroscope spectroscope { largestFFTSizeLog2 };
    Sonogram sonogram { largestFFTSizeLog2 };
};

} // namespace ateliq
