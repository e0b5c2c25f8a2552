#include "workbench/graph/ImpulsePlot.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <limits>

namespace ateliq::Code
{
namespace
{

/// A block whose peak stays below this is silent.
constexpr float audiblePeak = 0.001f;

/// The smallest power of two that cuts the recording into no more blocks than a series has points.
int getBlockLength (int numSamples)
{
    if (numSamples < Plot::maxPoints)
        return 1;

    int length = 2;

    while (numSamples / (length / 2) >= 2 * Plot::maxPoints)
        length *= 2;

    return length;
}

} // namespace

bool ImpulsePlot::plot (const juce::File& file)
{
    auto stream = file.createInputStream();

    if (stream == nullptr)
        return false;

    const std::unique_ptr<juce::AudioFormatReader> reader (
        juce::WavAudioFormat().createReaderFor (stream.release(), true));

    if (reader == nullptr || reader->lengthInSamples > std::numeric_limits<int>::max())
        return false;

    juce::AudioBuffer<float> buffer (static_cast<int> (reader->numChannels),
                                     static_cast<int> (reader->lengthInSamples));
    reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
    plot (buffer, static_cast<float> (reader->sampleRate));
    return true;
}

void ImpulsePlot::plot (const juce::AudioBuffer<float>& buffer, float sampleRate)
{
    const auto numSamples = buffer.getNumSamples();

    if (numSamples < 1)
        return;

    const auto blockLength = getBlockLength (numSamples);
    const auto numBlocks = std::min (Plot::maxPoints, (numSamples - 1) / blockLength + 1);

    Plot::Data envelopes;
    const auto numChannels = std::min (static_cast<size_t> (buffer.getNumChannels()), envelopes.size());
    size_t blocksToKeep = 0;

    for (int block = 0; block < numBlocks; ++block)
    {
        const auto start = block * blockLength;
        const auto seconds = static_cast<float> (start) / sampleRate;
        bool isAlive = static_cast<float> (start) < sampleRate;

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            const auto peak =
                buffer.getMagnitude (static_cast<int> (channel), start, std::min (blockLength, numSamples - start));
            envelopes[channel].push_back ({ seconds, peak });
            isAlive = isAlive || peak >= audiblePeak;
        }

        if (isAlive)
            blocksToKeep = static_cast<size_t> (block) + 1;
    }

    for (auto& envelope : envelopes)
        envelope.resize (std::min (envelope.size(), blocksToKeep));

    show (Plot (envelopes));
}

} // namespace ateliq::Code
