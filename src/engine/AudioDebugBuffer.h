#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace ateliq
{

/// An audio buffer with one channel more than it is given. That last one carries the mini plugin's debug signal.
class AudioDebugBuffer : public juce::AudioBuffer<float>
{
public:
    AudioDebugBuffer (int channelCount, int sampleCount) : AudioBuffer (channelCount + 1, sampleCount) {}

    /// Takes the source's shape and samples, and clears the debug channel. Allocates only to grow.
    AudioDebugBuffer& operator= (const juce::AudioBuffer<float>& source);

    int getDebugChannel() const { return getNumChannels() - 1; }
};

} // namespace ateliq
