#pragma once

#include "window/analysers/GraphicalComponent.h"
#include "window/analysers/ScopeBuffer.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

namespace ateliq
{

/// The "Scope" tab: the output in white and the debug signal in yellow, against time. It runs on its own timer.
///
/// Each point is drawn once, into a ring of columns twice as wide as the display. The display shows the newest half of
/// that ring or, latched, starts at the loudest point of the older half, so that a periodic signal stands still.
class AudioOscilloscope : public GraphicalComponent
{
public:
    AudioOscilloscope();

    using GraphicalComponent::copySamples;

    /// Channel 0 of a block without debug samples. For the audio thread.
    void copySamples (const juce::AudioBuffer<float>&) noexcept;

    /// Channel 0 of a block, and its debug samples, which count as 0 where they fall short. For the audio thread.
    void copySamples (const juce::AudioBuffer<float>&, const float* debug, int count) noexcept;

    int getSamplesPerPoint() const { return samplesPerPoint; }

    /// From a sample to a signed fraction of half the height.
    static float toLinear (float sample) { return sample; }
    static float toLogarithmic60 (float sample);
    static float toLogarithmic (float sample);

    void process() override {}
    void timerCallback() override;
    PopupMenu createMenu() override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    enum class Latch { off, output, debug };

    struct Buffer : ScopeBuffer
    {
        std::optional<juce::Range<int>> lastRows; ///< Those of the column drawn last, which the next one must touch.
    };

    void settingChosen (Setting, int choice) override;

    void collectPoints();
    bool buildWaveforms();
    bool buildWaveform (juce::Graphics&, Buffer&, juce::Colour) const;
    int getRow (float sample) const;
    int getDisplayOffset() const;
    void drawWaveform();
    bool hasFallenSilent() const { return totalSilence > waveformImage.getWidth(); }

    Buffer outputBuffer, debugBuffer;
    bool debugIsActive = false;
    int samplesPerPoint = 10;
    Latch latchMode = Latch::output;
    int totalSilence = 0; ///< In points.

    juce::Image waveformImage, displayImage;
};

} // namespace ateliq
