/*
 * Feeds known signals to an oscilloscope view of 300 by 200 pixels and measures where the trace
 * lands in its picture. Samples go in first, a tick makes the view take them up, and the picture
 * is then searched for white, the output, or yellow, the debug signal. Zero lies at y = 100 and
 * full scale 100 rows away, so the expected rows follow from the sample values.
 */
#include "window/analysers/AudioOscilloscope.h"

#include "support/Blocks.h"
#include "support/Mouse.h"
#include "support/Pixels.h"
#include "support/Screenshot.h"
#include "window/analysers/Signals.h"

#include <gtest/gtest.h>

namespace ateliq
{
namespace
{

using namespace test;

enum MenuId { latchOff = 256, latchOutput, latchDebug, linear = 512, over60dB, over100dB, normalise };

struct Oscilloscope : testing::Test
{
    Oscilloscope() { view.setSize (300, 200); }

    juce::Rectangle<int> find (juce::Colour colour) { return findExtent (picture (view), colour); }

    AudioOscilloscope view;
};

TEST_F (Oscilloscope, ScalesTheTraceByTheAmplitudeRange)
{
    // A flat crest is drawn a row thicker on either side.
    const std::pair<std::vector<int>, int> cases[] {
        { { linear }, 11 }, { { over60dB }, 68 }, { { over100dB }, 81 }, { { linear, normalise }, 100 }
    };

    // A peak of 0.1 is -20 dB: 10 rows on the linear scale, 100 * 40 / 60 = 67 over 60 dB, 80 over
    // 100 dB. Linear is chosen again before normalising because the view keeps its settings from
    // case to case.
    for (const auto& [choices, rows] : cases)
    {
        for (const auto id : choices)
            view.choose (id);

        play (view, 4, sine (45, 0.1));
        saveScreenshot (view, "scope-" + juce::String (choices.back()));
        EXPECT_EQ (find (juce::Colours::white), juce::Rectangle (0, 100 - rows, 300, 2 * rows));
    }
}

TEST_F (Oscilloscope, ShowsTheNewestSamplesAtTheWheelsScaleWithoutTheLatch)
{
    view.choose (latchOff);

    for (const auto& [notches, samplesPerPoint] : { std::pair (0, 10), { -1, 11 }, { 50, 2 }, { -200, 100 } })
    {
        turnWheel (view, notches);
        ASSERT_EQ (view.getSamplesPerPoint(), samplesPerPoint);

        // More than the ring holds, in one tick.
        feed (view, 550 * samplesPerPoint, steady (-0.5f));
        // The newest 100 of the 300 points are at 0.5, so the upper half shows the trace from x =
        // 200 on, at y = 100 - 50.
        feed (view, 100 * samplesPerPoint, steady (0.5f));
        tick (view);

        const auto upperHalf = findExtent (picture (view).getClippedImage ({ 300, 100 }), juce::Colours::white);
        EXPECT_NEAR (upperHalf.getX(), 200, 1);
        EXPECT_NEAR (upperHalf.getY(), 50, 1);
        EXPECT_EQ (upperHalf.getRight(), 300);
    }
}

TEST_F (Oscilloscope, HoldsTheLatchedSignalStill)
{
    const auto output = sine (44.1, 0.8), debug = sine (29.4, 0.4);
    play (view, 3, output, debug);

    for (const auto& [latch, colour, top] :
         { std::tuple (latchOutput, juce::Colours::white, 20), { latchDebug, juce::Colours::yellow, 60 } })
    {
        view.choose (latch);

        // The periods are 1000 and 1500 samples but a tick brings 2205, so the phase shifts with
        // each tick. The latch has to bring the crest back to the leftmost column, at 100 - 80 =
        // 20 or 100 - 40 = 60.
        for (int i = 0; i < 5; ++i)
        {
            play (view, 1, output, debug);
            EXPECT_NEAR (findExtent (picture (view).getClippedImage ({ 1, 200 }), colour).getY(), top, 1);
        }
    }

    saveScreenshot (view, "scope-debug");

    play (view, 3, output);
    EXPECT_TRUE (find (juce::Colours::yellow).isEmpty());
}

TEST_F (Oscilloscope, CollapsesToALineInSilenceAtAnySizeAndScale)
{
    play (view, 2, sine (100));
    play (view, 3, steady (0));
    EXPECT_EQ (find (juce::Colours::white), juce::Rectangle (0, 99, 300, 2));

    view.setSize (200, 100);
    play (view, 1, steady (0));
    EXPECT_EQ (find (juce::Colours::white), juce::Rectangle (0, 49, 200, 2));

    juce::Desktop::getInstance().setGlobalScaleFactor (2);
    view.resized();
    EXPECT_EQ (findExtent (saveScreenshot (view, "scope-2x", 2), juce::Colours::white),
               juce::Rectangle (0, 99, 400, 2));
    play (view, 4, sine (100, 0.5), sine (30, 0.7));
    saveScreenshot (view, "scope-2x", 2);
    // The scale is global to the process, so later tests would inherit it.
    juce::Desktop::getInstance().setGlobalScaleFactor (1);
}

TEST_F (Oscilloscope, TakesBuffersAndTheLoudestOfSeveralChannels)
{
    auto buffer = steadyBlock (0.25f, -0.5f, 6000);
    const std::vector<float> debug (3500, 0.75f);
    view.choose (latchOff);
    view.copySamples (buffer, debug.data(), static_cast<int> (debug.size()));
    tick (view);
    EXPECT_EQ (find (juce::Colours::white).getCentreY(), 75);
    // Debug samples that are missing count as silence. Of the newest 3000 samples, 500 are at
    // 0.75, drawn from row 24, and 2500 at zero, drawn down to row 100.
    EXPECT_EQ (find (juce::Colours::yellow).getVerticalRange(), juce::Range (24, 101));

    float* channels[] { buffer.getWritePointer (0), buffer.getWritePointer (1) };
    view.copySamples (channels, 6000, 2);
    tick (view);
    EXPECT_EQ (find (juce::Colours::white).getCentreY(), 150);
}

} // namespace
} // namespace ateliq
