#pragma once

#include "support/Blocks.h"
#include "support/Repeatedly.h"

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
        : thread (repeatedly ([this, &processor] { play (processor); }, std::chrono::milliseconds (1)))
    {
    }

    /// A condition to wait on: that this level comes out of a block which begins after this call.
    std::function<bool()> putsOut (float expected) const
    {
        return [this, expected, later = blocksPlayed + 2] { return blocksPlayed >= later && level == expected; };
    }

private:
    static constexpr int blockSize = 16;

    void play (juce::AudioProcessor& processor)
    {
        const juce::ScopedLock lock (processor.getCallbackLock());
        level = runThrough (processor, steadyBlock (1, 1, blockSize)).getSample (0, blockSize - 1);
        ++blocksPlayed;
    }

    std::atomic<float> level = 0;
    std::atomic<int> blocksPlayed = 0;
    std::jthread thread;
};

} // namespace ateliq::test
