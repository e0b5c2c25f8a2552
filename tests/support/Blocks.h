#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ateliq::test
{

/// Gets a processor ready for blocks, as a host's wrapper does.
inline void prepare (juce::AudioProcessor& processor, double sampleRate, int blockSize)
{
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

/// A stereo block in which each side stays at one level.
inline juce::AudioBuffer<float> steadyBlock (float left, float right, int length)
{
    juce::AudioBuffer<float> block (2, length);
    juce::FloatVectorOperations::fill (block.getWritePointer (0), left, length);
    juce::FloatVectorOperations::fill (block.getWritePointer (1), right, length);
    return block;
}

/// Gives what the processor makes of a block.
inline juce::AudioBuffer<float> runThrough (juce::AudioProcessor& processor, juce::AudioBuffer<float> block)
{
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);
    return block;
}

} // namespace ateliq::test
