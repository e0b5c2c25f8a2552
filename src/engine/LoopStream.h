#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace ateliq
{

/// A sound file as an endless stereo loop at another rate, read some seconds ahead of whoever plays it.
///
/// One thread may `fill` while another thread calls `pull`. Neither may overlap `restart`.
class LoopStream final : private juce::AudioSource
{
public:
    /// A broken file may claim any length, rate and number of channels.
    static bool canPlay (const juce::AudioFormatReader&);

    /// Starts at the beginning.
    LoopStream (std::unique_ptr<juce::AudioFormatReader>, double outputRate);

    /// Drops what was read ahead, and reads ahead from another place.
    void restart (double seconds, double outputRate);

    /// Reads a little further, and returns false if there is no room for that.
    bool fill();

    /// Copies the next frames into the first two channels. Any that have not been read yet are left as they are.
    void pull (juce::AudioBuffer<float>&, int numFrames) noexcept;

    /// The place in the file, in seconds, that `pull` has reached.
    double getPosition() const;

private:
    // The resampler's view of the file.
    void prepareToPlay (int, double) override {}
    void releaseResources() override {}
    void getNextAudioBlock (const juce::AudioSourceChannelInfo&) override;

    static constexpr int numChannels = 2;
    static constexpr int framesAhead = 1 << 18;
    static constexpr int framesPerFill = 1 << 12;

    const std::unique_ptr<juce::AudioFormatReader> reader;
    juce::int64 readPosition = 0;
    juce::ResamplingAudioSource resampler { this, false, numChannels };

    juce::AbstractFifo fifo { framesAhead };
    std::vector<float> left = std::vector<float> (framesAhead), right = left;
    const std::array<float*, numChannels> ring { left.data(), right.data() };

    double startSeconds = 0.0, rate = 0.0;
    std::atomic<juce::int64> framesPulled = 0;
};

} // namespace ateliq
