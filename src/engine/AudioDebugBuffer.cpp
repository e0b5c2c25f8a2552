/*
 * Copies a block into a buffer that has one more channel, which is left silent.
 */
#include "engine/AudioDebugBuffer.h"

namespace ateliq
{

AudioDebugBuffer& AudioDebugBuffer::operator= (const juce::AudioBuffer<float>& source)
{
    if (&source == this)
        return *this;

    const auto length = source.getNumSamples();
    // Old contents are neither kept nor cleared, so every channel has to be written below.
    setSize (source.getNumChannels() + 1, length, false, false, true);

    if (source.hasBeenCleared())
    {
        clear();
        return *this;
    }

    for (auto channel = 0; channel < source.getNumChannels(); ++channel)
        copyFrom (channel, 0, source.getReadPointer (channel), length);

    clear (getDebugChannel(), 0, length);
    return *this;
}

} // namespace ateliq
