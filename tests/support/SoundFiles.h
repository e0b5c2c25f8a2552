#pragma once

#include "support/ScratchHome.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>

namespace ateliq::test
{

/// Writes a WAV file of that many bits to a sample.
inline void writeSound (const juce::File& file, const juce::AudioBuffer<float>& sound, double rate, int bits)
{
    const std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
        file.createOutputStream().release(), rate, static_cast<unsigned> (sound.getNumChannels()), bits, {}, 0));

    writer->writeFromAudioSampleBuffer (sound, 0, sound.getNumSamples());
}

/// A new WAV file of floats in the home folder.
inline juce::File writeSound (int channels, int length, double rate,
                              const std::function<float (int channel, int frame)>& sample)
{
    juce::AudioBuffer<float> sound (channels, length);

    for (auto channel = 0; channel < channels; ++channel)
        for (auto frame = 0; frame < length; ++frame)
            sound.setSample (channel, frame, sample (channel, frame));

    auto file = home().getNonexistentChildFile ("sound", ".wav");
    writeSound (file, sound, rate, 32);
    return file;
}

/// Null unless the file is a sound in one of the usual formats.
inline std::unique_ptr<juce::AudioFormatReader> openSound (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    return std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (file));
}

inline juce::AudioBuffer<float> readSound (const juce::File& file)
{
    const auto reader = openSound (file);
    juce::AudioBuffer<float> sound (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
    reader->read (&sound, 0, sound.getNumSamples(), 0, true, true);
    return sound;
}

} // namespace ateliq::test
