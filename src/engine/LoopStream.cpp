#include "engine/LoopStream.h"

#include <cmath>

namespace ateliq
{

bool LoopStream::canPlay (const juce::AudioFormatReader& reader)
{
    constexpr auto highestRate = 1.0e6;

    // JUCE's readers never get anywhere with a frame that is larger than their buffer.
    constexpr auto mostChannels = 64u;

    return reader.lengthInSamples > 0 && reader.numChannels > 0 && reader.numChannels <= mostChannels
           && reader.sampleRate >= 1.0 && reader.sampleRate <= highestRate;
}

LoopStream::LoopStream (std::unique_ptr<juce::AudioFormatReader> source, double outputRate)
    : reader (std::move (source))
{
    restart (0.0, outputRate);
}

void LoopStream::restart (double seconds, double outputRate)
{
    startSeconds = std::max (0.0, seconds);
    rate = outputRate;
    framesPulled = 0;
    readPosition = std::llround (startSeconds * reader->sampleRate) % reader->lengthInSamples;

    resampler.setResamplingRatio (reader->sampleRate / outputRate);
    resampler.prepareToPlay (framesPerFill, outputRate);
    fifo.reset();

    while (fill())
        continue;
}

bool LoopStream::fill()
{
    if (fifo.getFreeSpace() < framesPerFill)
        return false;

    // The ring holds a whole number of these pieces, so none of them wraps round.
    static_assert (framesAhead % framesPerFill == 0);
    const auto room = fifo.write (framesPerFill);

    juce::AudioBuffer<float> piece (ring.data(), numChannels, room.startIndex1, framesPerFill);
    resampler.getNextAudioBlock (juce::AudioSourceChannelInfo (piece));
    return true;
}

void LoopStream::getNextAudioBlock (const juce::AudioSourceChannelInfo& block)
{
    // A short sound may come round many times in one block.
    for (auto done = 0; done < block.numSamples;)
    {
        const auto length =
            static_cast<int> (std::min<juce::int64> (block.numSamples - done, reader->lengthInSamples - readPosition));

        // Asked for both sides, the reader gives a mono sound to each.
        if (! reader->read (block.buffer, block.startSample + done, length, readPosition, true, true))
            block.buffer->clear (block.startSample + done, length);

        done += length;
        readPosition = (readPosition + length) % reader->lengthInSamples;
    }
}

void LoopStream::pull (juce::AudioBuffer<float>& destination, int numFrames) noexcept
{
    const auto ready = fifo.read (numFrames);

    for (auto channel = 0; channel < numChannels; ++channel)
    {
        const auto* samples = ring[static_cast<size_t> (channel)];
        destination.copyFrom (channel, 0, samples + ready.startIndex1, ready.blockSize1);
        destination.copyFrom (channel, ready.blockSize1, samples + ready.startIndex2, ready.blockSize2);
    }

    framesPulled += ready.blockSize1 + ready.blockSize2;
}

double LoopStream::getPosition() const
{
    const auto duration = static_cast<double> (reader->lengthInSamples) / reader->sampleRate;
    return std::fmod (startSeconds + static_cast<double> (framesPulled) / rate, duration);
}

} // namespace ateliq
