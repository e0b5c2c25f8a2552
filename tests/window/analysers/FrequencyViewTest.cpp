/*
 * Checks the frequency axis by itself first, then the two views that draw along it. The view tests
 * feed sines, tick, and look up the coloured pixels, taking the expected position from a Spectrum
 * built with the same size, frame length, rate and range as the view. The spectroscope runs its
 * axis from left to right and the sonogram from the bottom up, which is why y is subtracted from
 * the height there.
 */
#include "window/analysers/Sonogram.h"
#include "window/analysers/Spectroscope.h"

#include "support/Mouse.h"
#include "support/Pixels.h"
#include "support/Screenshot.h"
#include "window/analysers/Signals.h"

#include <gmock/gmock.h>

namespace ateliq
{
namespace
{

using namespace test;
using Spectrum = GraphicalComponent::Spectrum;
using enum Spectrum::Range;

constexpr int axisMenu = 256, sizeMenu = 1024;

/// Tells a trace, even a faint edge of it, from the grey grid.
constexpr int whiteTolerance = 100, yellowTolerance = 120;

TEST (Spectrum, MapsFrequenciesToOffsetsAndBack)
{
    const struct
    {
        Spectrum::Range range;
        float frequency, offset;
    } cases[] {
        { linear, 11025, 1000 * 256 / 513.0f },
        { logarithmic, 0, 0 },
        { logarithmic, 22050 * 9 / 39.0f, 1000 / 1.60206f },
        { logarithmic, 22050, 1000 },
        { audio, 1, 0 },
        { audio, std::sqrt (22050.0f), 500 },
        { audio, 22050, 1000 },
        { music, 8, 0 },
        { music, 16, 1000 / 10.287712f },
        { music, 10000, 1000 },
    };

    // Linear places a bin at its index over 513, and 11025 Hz is bin 256. Logarithmic is log10 (1
    // + 39 f / 22050) / log10 (40), so 9 / 39 of the top gives 1 / 1.60206. Audio is log f / log
    // 22050, and music counts octaves from 8 Hz, log2 (10000 / 8) = 10.2877 of them.
    for (const auto& [range, frequency, offset] : cases)
    {
        const Spectrum spectrum (1000, 1024, 44100, range);
        EXPECT_NEAR (spectrum.getOffsetAt (frequency), offset, 0.01) << frequency;
        // The tolerance shrinks with the frequency, so 0 Hz has to come back as exactly 0.
        EXPECT_NEAR (spectrum.getFrequencyAt (offset), frequency, frequency * 1e-5) << frequency;
    }

    EXPECT_EQ (Spectrum (1000, 1024, 44100, audio).getOffsetAt (0.5f), 0);
    // A frequency above the music axis maps to 0, not to the far end.
    EXPECT_EQ (Spectrum (1000, 1024, 44100, music).getOffsetAt (10001), 0);
}

TEST (Spectrum, HasAGridForEachAxis)
{
    const auto axis = [] (Spectrum::Range range) { return Spectrum (1000, 1024, 60000, range); };

    EXPECT_THAT (axis (linear).getGrid(), testing::SizeIs (30));
    EXPECT_THAT (axis (logarithmic).getGrid(), testing::AllOf (testing::SizeIs (21), testing::Contains (20000)));
    // With the top at 30 kHz, 39 is nine lines in each of the four decades from 1 Hz, plus 10, 20
    // and 30 kHz.
    EXPECT_THAT (axis (audio).getGrid(), testing::AllOf (testing::SizeIs (39), testing::Contains (90)));
    EXPECT_THAT (axis (music).getGrid(), testing::Contains (testing::FloatNear (261.626f, 0.001f)));
    EXPECT_THAT (axis (linear).getDecades(), testing::ElementsAre (10, 100, 1000, 10000));
    EXPECT_THAT (axis (music).getDecades(), testing::IsEmpty());
}

TEST (Spectroscope, PeaksWhereEachSignalsFrequencyBelongsOnEveryAxis)
{
    // Both tones lie on whole bins of a 1024 point frame, so their energy isn't split evenly
    // between two neighbours.
    constexpr auto hzPerBin = 44100.0f / 1024, outputHz = 10 * hzPerBin, debugHz = 70 * hzPerBin;

    Spectroscope view (16);
    view.setSize (400, 200);

    for (const auto range : { linear, logarithmic, audio, music })
    {
        view.choose (axisMenu + static_cast<int> (range));
        EXPECT_EQ (findExtent (picture (view), juce::Colours::black, 0), view.getLocalBounds());

        play (view, 2, sine (outputHz), sine (debugHz, 0.1));
        const auto image = saveScreenshot (view, "spectrum-" + juce::String (static_cast<int> (range)));
        const auto white = findPixels (image, juce::Colours::white, whiteTolerance).at (0);
        const auto yellow = findPixels (image, juce::Colours::yellow, yellowTolerance).at (0);
        const Spectrum spectrum (400, 1024, 44100, range);

        // -6 dB and -26 dB, of 60.
        EXPECT_NEAR (white.x, spectrum.getOffsetAt (outputHz), 1.5);
        // A full-scale sine reads 0.5, or -6 dB, and 6 / 60 of 200 rows is 20. A tenth of that is
        // -26 dB, at row 87.
        EXPECT_NEAR (white.y, 20, 4);
        EXPECT_NEAR (yellow.x, spectrum.getOffsetAt (debugHz), 1.5);
        EXPECT_NEAR (yellow.y, 87, 4);
    }

    // The music axis ends at 10 kHz, and so does the line.
    play (view, 2, sine (10000));
    EXPECT_TRUE (
        findPixels (picture (view).getClippedImage ({ 390, 190 }), juce::Colours::white, whiteTolerance).empty());

    view.choose (axisMenu);
    view.sampleRate = 88200;
    turnWheel (view, 8);
    play (view, 2, sine (debugHz));
    // The sine still makes 70 periods per 1024 samples, so it stays in bin 70 whatever rate the
    // view is told. Eight notches zoom by 1.1^8 = 2.14, which puts it at x = 117.
    EXPECT_NEAR (findPixels (picture (view), juce::Colours::white, whiteTolerance).at (0).x,
                 400 * std::pow (1.1, 8) * 70 / 513, 1.5);
}

TEST (Spectroscope, DrawsOnlyTheNewestWholeFrame)
{
    Spectroscope view (16);
    view.setSize (400, 200);
    tick (view);

    const auto empty = picture (view);
    const auto showsSound = [&]
    {
        tick (view);
        return ! areSame (picture (view), empty);
    };

    feed (view, 1024, sine (1000));
    EXPECT_FALSE (showsSound());
    // A frame is taken only once more than 1024 samples wait, so this single sample releases it
    // and is itself left over.
    feed (view, 1, steady (1));
    EXPECT_TRUE (showsSound());

    feed (view, 2047, sine (1000));
    feed (view, 1024, steady (0));
    // The sample left over and the 2047 make two frames of sound, the zeros make the third, and
    // these 1000 stay incomplete. The newest whole frame is therefore silent.
    feed (view, 1000, sine (1000));
    EXPECT_FALSE (showsSound());

    view.setFFTSizeLog2 (8);
    EXPECT_FALSE (showsSound()) << "what was waiting is dropped";
}

TEST (FrequencyView, MarksThePointedFrequencyAndItsHarmonics)
{
    Spectroscope spectroscope (16);
    Sonogram sonogram (16);

    for (auto* view : std::initializer_list<FrequencyView*> { &spectroscope, &sonogram })
    {
        view->setSize (300, 300);
        view->choose (axisMenu);
        const auto before = picture (*view);

        // This point is 50 pixels from the start of the axis in both views. On the linear axis the
        // harmonics fall at 100, 150, 200 and 250, and the next, at 300, is outside: four grey
        // lines.
        view->mouseMove (mouseAt (*view, { 50, 250 }));
        const auto image = saveScreenshot (*view, view == &sonogram ? "sonogram-read-out" : "spectrum-read-out");
        const auto line = image.getClippedImage (view == &sonogram ? juce::Rectangle (299, 0, 1, 300)
                                                                   : juce::Rectangle (0, 299, 300, 1));

        EXPECT_EQ (image.getPixelAt (50, 250), juce::Colours::lightgrey);
        EXPECT_EQ (findPixels (line, juce::Colours::grey).size(), 4u);

        view->mouseExit (mouseAt (*view, {}));
        EXPECT_TRUE (areSame (picture (*view), before));

        // Sixty notches would zoom by far more than 50, so this checks both limits.
        turnWheel (*view, 60);
        EXPECT_EQ (view->getZoom(), 50);
        turnWheel (*view, -60);
        EXPECT_EQ (view->getZoom(), 1);
    }
}

TEST (Sonogram, AddsAColumnForEachFrameThatIsBrightAtEachSignalsFrequency)
{
    constexpr auto outputHz = 250.0f, debugHz = 1000.0f;

    Sonogram view (16);
    view.setSize (400, 240);

    for (const auto& [range, sizeLog2] : { std::pair (linear, 8), { logarithmic, 10 }, { audio, 12 }, { music, 11 } })
    {
        view.choose (axisMenu + static_cast<int> (range));
        view.choose (sizeMenu + sizeLog2);
        // Choosing a size drops what was waiting. With one sample in advance, each feed of a whole
        // frame then completes exactly one frame.
        feed (view, 1, steady (0));

        // A quiet signal is as bright as a loud one, since the sonogram normalises.
        const auto output = sine (range == linear ? 10 * outputHz : outputHz, 0.01);
        const auto debug = sine (range == linear ? 10 * debugHz : debugHz, 0.01);

        for (int frame = 0; frame < 40; ++frame)
        {
            feed (view, 1 << sizeLog2, output, debug);
            tick (view);
        }

        const auto image = saveScreenshot (view, "sonogram-" + juce::String (static_cast<int> (range)));
        const Spectrum spectrum (240, 1 << sizeLog2, 44100, range);

        for (const auto& [colour, hz] :
             { std::pair (juce::Colours::white, outputHz), { juce::Colours::yellow, debugHz } })
        {
            const auto band = findExtent (image, colour, 80);
            // A column is sizeLog2 - 7 pixels wide, so 40 frames of 2^10 samples cover 120 pixels
            // at the right edge. Columns left from the previous case would make the band wider.
            EXPECT_EQ (band.getHorizontalRange(), juce::Range (400 - 40 * (sizeLog2 - 7), 400));
            EXPECT_NEAR (240 - band.getCentreY(), spectrum.getOffsetAt (range == linear ? 10 * hz : hz), 4);
        }
    }
}

TEST (Sonogram, KeepsItsHistoryThroughAZoomAndAResize)
{
    Sonogram view (16);
    view.setSize (200, 100);
    play (view, 20, sine (100));

    const auto findBand = [&] { return findExtent (picture (view), juce::Colours::white, 60).toFloat(); };
    const auto before = findBand();

    turnWheel (view, 4);
    tick (view);
    EXPECT_NEAR (100 - findBand().getCentreY(), (100 - before.getCentreY()) * view.getZoom(), 1.5);

    turnWheel (view, -4);
    tick (view);
    // No tick follows, so the resize itself has to carry the history over.
    view.setSize (400, 200);
    EXPECT_LT (findBand().getCentre().getDistanceFrom (before.getCentre() * 2), 3);
}

} // namespace
} // namespace ateliq
