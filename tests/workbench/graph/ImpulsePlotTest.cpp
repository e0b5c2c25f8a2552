/*
 * Checks how a recording becomes a plot of levels over time, from a buffer and from a WAV file.
 * The samples are cut into blocks, each giving one point, and the quiet end is left out. A
 * recording that cannot be plotted must leave the previous plot in place. Reading a long file must
 * give the same plot as the whole buffer does, without a larger allocation than a short file
 * needs.
 */
#include "workbench/graph/ImpulsePlot.h"

#include "support/AllocationCounter.h"
#include "support/ScratchHome.h"
#include "support/Screenshot.h"
#include "support/SoundFiles.h"

#include <gtest/gtest.h>

namespace ateliq::Code
{
namespace
{

constexpr int rate = 48000;

// A new AudioBuffer holds undefined samples, so every channel is filled, even when the value is 0.
juce::AudioBuffer<float> steady (int numChannels, int numSamples, float value)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int channel = 0; channel < numChannels; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), value, numSamples);

    return buffer;
}

TEST (ImpulsePlot, CutsTheRecordingIntoBlocksAndDropsItsSilentTail)
{
    // Blocks double in length until at most 44101 points are left: 96000 samples would fit in
    // blocks of 3, but get 4. A last block may be partly filled, as in 44101 / 2, which gives
    // 22051. A level of 0.001 still counts as sound and 0.0009 does not, yet one second of the
    // quiet recording stays: 12000 blocks of 4.
    const struct
    {
        int numSamples;
        float value;
        int blockLength;
        size_t numPoints;
    } cases[] {
        { 44100, 0.5f, 1, 44100 },    { 44101, 0.5f, 2, 22051 },    { 88201, 0.5f, 2, 44101 },
        { 96000, -0.001f, 4, 24000 }, { 96000, 0.0009f, 4, 12000 }, { 176403, 0.5f, 4, 44101 },
    };

    ImpulsePlot view;

    for (const auto& [numSamples, value, blockLength, numPoints] : cases)
    {
        view.plot (steady (5, numSamples, value), rate);

        for (const auto& series : view.getPlot().series)
        {
            ASSERT_EQ (series.size(), numPoints) << numSamples;
            EXPECT_EQ (series[1].x, float (blockLength) / rate) << numSamples;
            EXPECT_EQ (series.back().y, std::abs (value)) << numSamples;
        }
    }
}

TEST (ImpulsePlot, PlotsAWavFileAndKeepsItWhenTheNextIsNone)
{
    auto echoes = steady (2, 3 * rate, 0);

    // Echoes come every quarter of a second, on alternate channels, each half as loud and of
    // opposite sign. The extra sample puts each one inside its block of 4, where taking only the
    // first sample would miss it.
    for (int echo = 0; echo <= 6; ++echo)
        echoes.setSample (echo % 2, echo * rate / 4 + 1, std::pow (-0.5f, static_cast<float> (echo + 1)));

    const auto file = test::home().getChildFile ("echoes.wav");
    test::writeSound (file, echoes, rate, 16);

    ImpulsePlot view;
    view.setSize (600, 280);
    ASSERT_TRUE (view.plot (file));
    test::saveScreenshot (view, "impulse-plot");

    file.replaceWithText ("RIFF, but no more");
    EXPECT_FALSE (view.plot (file));
    EXPECT_FALSE (view.plot (file.getSiblingFile ("missing.wav")));
    view.plot (steady (2, 0, 0), rate);

    // The last echo, 2^-7 at sample 72001, is in the block that starts at 1.5 seconds. Neither the
    // broken file, the missing one nor the empty buffer has replaced the plot.
    EXPECT_EQ (view.getChart().axes.x.max, 1.5);
    EXPECT_NEAR (view.getChart().axes.y.max, 0.5, 1e-4);
    // Point 3000 covers samples 12000 to 12003, which include the second echo at 12001. The
    // tolerance leaves room for rounding to 16 bits.
    EXPECT_NEAR (view.getPlot().series[1][rate / 16].y, 0.25, 1e-4);
    EXPECT_TRUE (view.getPlot().series[2].empty());
}

TEST (ImpulsePlot, ReadsALongFileInNoMoreMemoryThanAShortOneAsIfItHadReadItWhole)
{
    // What an effect that never fell silent leaves: 25 seconds, its level swelling and fading, then 5 quiet ones.
    constexpr int length = 30 * rate, loud = 25 * rate;
    auto recording = steady (2, length, 0);

    for (int frame = 0; frame < loud; ++frame)
        for (int channel = 0; channel < 2; ++channel)
            recording.setSample (channel, frame,
                                 std::sin (static_cast<float> (frame) * 0.01f + static_cast<float> (channel))
                                     * std::sin (static_cast<float> (frame) * 1e-4f));

    const auto file = test::home().getChildFile ("endless.wav"), shortFile = file.getSiblingFile ("short.wav");
    test::writeSound (file, recording, rate, 16);
    // This buffer only refers to the first 3 seconds of the recording, which must outlive it.
    test::writeSound (shortFile, juce::AudioBuffer<float> (recording.getArrayOfWritePointers(), 2, 3 * rate), rate, 16);

    ImpulsePlot view;
    const auto largestAllocationFor = [&] (const juce::File& sound)
    {
        const test::AllocationCounter allocations;
        EXPECT_TRUE (view.plot (sound));
        return allocations.largest();
    };

    // The short file goes first and sets the limit. The other is ten times as long, so a buffer
    // for all of it would exceed that.
    const auto forShortFile = largestAllocationFor (shortFile);
    EXPECT_LE (largestAllocationFor (file), forShortFile);

    // Reads the samples back from the file, so both plots start from the same 16-bit rounding.
    test::openSound (file)->read (&recording, 0, length, 0, true, true);
    ImpulsePlot wholeRead;
    wholeRead.plot (recording, rate);

    EXPECT_TRUE (view.getPlot().looksLike (wholeRead.getPlot()));
    EXPECT_NEAR (view.getPlot().series[1].back().x, 25.0, 0.01);
}

} // namespace
} // namespace ateliq::Code
