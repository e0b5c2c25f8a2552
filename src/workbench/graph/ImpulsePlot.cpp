#include "workbench/graph/ImpulsePlot.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>

namespace ateliq::Code
{
namespace
{

/// A block whose peak stays below this is silent.
constexpr float audiblePeak = 0.001f;

/// How many samples of each channel a file is read at a time. An effect that never falls silent makes a file that
/// is as long as the capture ran, which may be hours.
constexpr int pieceLength = 1 << 16;

/// The smallest power of two that cuts the recording into no more blocks than a series has points.
juce::int64 getBlockLength (juce::int64 numSamples)
{
    if (numSamples < Plot::maxPoints)
        return 1;

    juce::int64 length = 2;

    while (numSamples / (length / 2) >= 2 * Plot::maxPoints)
        length *= 2;

    return length;
}

/// The peak envelope of each channel, taken from pieces of the recording that arrive in order.
class Envelopes
{
public:
    Envelopes (juce::int64 numSamples, int numChannels, float rate)
        : blockLength (getBlockLength (numSamples)),
          numChannelsUsed (std::min (static_cast<size_t> (std::max (0, numChannels)), std::tuple_size_v<Plot::Data>)),
          sampleRate (rate)
    {
    }

    /// Every piece but the last is a whole number of blocks long.
    juce::int64 getPieceLength() const { return std::max (blockLength, pieceLength / blockLength * blockLength); }

    void add (const juce::AudioBuffer<float>& piece, int length)
    {
        for (int offset = 0; offset < length; offset += static_cast<int> (blockLength))
        {
            const auto start = done + offset;
            const auto numInBlock = static_cast<int> (std::min<juce::int64> (blockLength, length - offset));
            bool isAlive = static_cast<float> (start) < sampleRate;

            for (size_t channel = 0; channel < numChannelsUsed; ++channel)
            {
                const auto peak = piece.getMagnitude (static_cast<int> (channel), offset, numInBlock);

                if (std::ssize (envelopes[channel]) < Plot::maxPoints)
                    envelopes[channel].push_back ({ static_cast<float> (start) / sampleRate, peak });

                isAlive = isAlive || peak >= audiblePeak;
            }

            if (isAlive)
                blocksToKeep = static_cast<size_t> (start / blockLength) + 1;
        }

        done += length;
    }

    /// Without the silent tail.
    Plot::Data take()
    {
        for (auto& envelope : envelopes)
            envelope.resize (std::min (envelope.size(), blocksToKeep));

        return std::move (envelopes);
    }

private:
    const juce::int64 blockLength;
    const size_t numChannelsUsed;
    const float sampleRate;

    Plot::Data envelopes;
    juce::int64 done = 0;
    size_t blocksToKeep = 0;
};

} // namespace

bool ImpulsePlot::plot (const juce::File& file)
{
    auto stream = file.createInputStream();

    if (stream == nullptr)
        return false;

    const std::unique_ptr<juce::AudioFormatReader> reader (
        juce::WavAudioFormat().createReaderFor (stream.release(), true));

    if (reader == nullptr)
        return false;

    const auto numChannels = static_cast<int> (reader->numChannels);
    const auto numSamples = reader->lengthInSamples;

    if (numSamples < 1)
        return true;

    Envelopes envelopes (numSamples, numChannels, static_cast<float> (reader->sampleRate));
    juce::AudioBuffer<float> piece (numChannels, static_cast<int> (envelopes.getPieceLength()));

    for (juce::int64 start = 0; start < numSamples; start += piece.getNumSamples())
    {
        const auto length = static_cast<int> (std::min<juce::int64> (piece.getNumSamples(), numSamples - start));
        reader->read (&piece, 0, length, start, true, true);
        envelopes.add (piece, length);
    }

    show (Plot (envelopes.take()));
    return true;
}

void ImpulsePlot::plot (const juce::AudioBuffer<float>& buffer, float sampleRate)
{
    const auto numSamples = buffer.getNumSamples();

    if (numSamples < 1)
        return;

    Envelopes envelopes (numSamples, buffer.getNumChannels(), sampleRate);
    envelopes.add (buffer, numSamples);
    show (Plot (envelopes.take()));
}

} // namespace ateliq::Code
