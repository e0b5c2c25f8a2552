#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <thread>

namespace ateliq::test
{

/// Sends short blocks of ones through a prepared processor, under the callback lock as a host's wrapper does.
class AudioThread
{
public:
    explicit AudioThread (juce::AudioProcessor& processor)
        : thread ([this, &processor] (std::stop_token stop) { run (processor, stop); })
    {
    }

    /// A condition to wait on: that this level comes out of a block which begins after this call.
    std::function<bool()> putsOut (float expected) const
    {
        return [this, expected, later = blocksPlayed + 2] { return blocksPlayed >= later && level == expected; };
    }

private:
    void run (juce::AudioProcessor& processor, const std::stop_token& stop)
    {
        constexpr int blockSize = 16;
        juce::AudioBuffer<float> block (2, blockSize);

        for (juce::MidiBuffer midi; ! stop.stop_requested(); juce::Thread::sleep (1))
        {
            for (int channel = 0; channel < 2; ++channel)
                juce::FloatVectorOperations::fill (block.getWritePointer (channel), 1, blockSize);

            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.processBlock (block, midi);
            level = block.getSample (0, blockSize - 1);
            ++blocksPlayed;
        }
    }

    std::atomic<float> level = 0;
    std::atomic<int> blocksPlayed = 0;
    std::jthread thread;
};

} // namespace ateliq::test
