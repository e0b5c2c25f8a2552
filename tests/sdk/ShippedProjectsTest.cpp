/*
 * Compiles shipped and newly created projects, runs them, and compares their sound, plotted curves
 * and control values with numbers worked out here. The parameterised tests run three times, once
 * for each Build, so a result that changes with optimisation or debug mode shows up. The effect
 * tests go through load(), which has to succeed before the workshop is asked for sound, a graph or
 * a control, since those reach into the loaded plugin. The synth test instead opens the library
 * that it has built and drives the exported synth directly.
 */
#include "platform/SharedLibrary.h"
#include "sdk/Workshop.h"
#include "support/Blocks.h"
#include "toolchain/Discovery.h"

#include <numeric>

namespace ateliq
{
namespace
{

using Code::Mode;
using test::Workshop;

struct Build
{
    // This becomes the suffix of the test's name, so it must be unique and made of letters and
    // digits only, as GoogleTest demands.
    const char* name;
    bool debug;
    int optimisation;
};

/// Each test builds a project in one of the ways that a user can, and then checks what it does to a signal.
class ShippedProject : public testing::TestWithParam<Build>
{
protected:
    testing::AssertionResult load (const juce::String& path, Mode language = Mode::brumo)
    {
        auto built = shop.buildsCleanly (path, { language, GetParam().debug }, GetParam().optimisation);

        // The order matters: plugin() dereferences a pointer, so it may be asked only once
        // isPluginLoaded() has said yes. Comparing the debug flag catches a plugin of the other
        // kind that is still running from an earlier build.
        if (built && ! (shop.isPluginLoaded() && shop.plugin().isDebug() == GetParam().debug))
            return testing::AssertionFailure() << path << " is not running as it was built";

        return built;
    }

    /// The last sample of each side when 0.8 goes in on the left and 0.4 on the right.
    std::pair<float, float> sides()
    {
        const auto output = shop.process (test::steadyBlock (0.8f, 0.4f, 480));
        return { output.getSample (0, 479), output.getSample (1, 479) };
    }

    /// The first curve's y at the point nearest to x.
    double plottedAt (double x)
    {
        // The curve must have at least one point, because min_element returns end() for an empty
        // range. Nothing is interpolated, so the result is only as close to x as the curve's
        // points are dense.
        const auto& curve = shop.graph().series[0];
        const auto isNearer = [x] (auto a, auto b) { return std::abs (a.x - x) < std::abs (b.x - x); };
        return std::min_element (curve.begin(), curve.end(), isNearer)->y;
    }

    Workshop shop;
};

INSTANTIATE_TEST_SUITE_P (Builds, ShippedProject,
                          testing::Values (Build { "Release", false, 0 }, Build { "Optimised", false, 2 },
                                           Build { "Debug", true, 0 }),
                          [] (const auto& build) { return build.param.name; });

TEST (ShippedProjects, AreTheOnesTestedHere)
{
    juce::StringArray projects;
    Code::getPluginList (projects, IPlugin::Type::effect);

    // The match is exact apart from the order, so adding, renaming or removing an effect project
    // fails here until this list, and preferably a test below, follows.
    EXPECT_THAT (
        std::vector (projects.begin(), projects.end()),
        testing::UnorderedElementsAre ("MyEffect", "Echo", "Filter", "Distortion", "Modulation/Tremolo", "Compressor"));
}

TEST_P (ShippedProject, MyEffectAndNewProjectsTurnTheVolumeDown)
{
    // The new project takes the name of one of the dialect's own types, as a learner's first one well may.
    for (const auto language : { Mode::brumo, Mode::cpp })
    {
        ASSERT_TRUE (Code::Project (IPlugin::Type::effect).create ("mine/Gain", language).wasOk());

        for (const auto* path : { "MyEffect", "mine/Gain" })
        {
            ASSERT_TRUE (load (path, language));
            // The dialect's version mixes both sides into one signal, (0.8 + 0.4) / 2 = 0.6, while
            // the C++ version keeps them apart. At its default, the control halves the level; at 1
            // it leaves it as it is.
            const auto left = language == Mode::brumo ? 0.6f : 0.8f;
            const auto right = language == Mode::brumo ? 0.6f : 0.4f;

            EXPECT_THAT (sides(), testing::Pair (testing::FloatEq (left / 2), testing::FloatEq (right / 2)));

            shop.automate ("Gain", 1);
            EXPECT_THAT (sides(), testing::Pair (testing::FloatEq (left), testing::FloatEq (right)));
            // Back to a half, which is what the first expectation of the next round needs.
            shop.automate ("Gain", 0.5f);
        }
    }
}

TEST_P (ShippedProject, EchoRepeatsAClickUntilItIsCleared)
{
    ASSERT_TRUE (load ("Echo"));

    // A single sample of 1 on both sides, as only the very first sample has a time of exactly 0.
    const auto click = Workshop::signalOf (0.8, [] (int, double t) { return t == 0 ? 1 : 0; });
    const auto silence = Workshop::signalOf (0.8, [] (int, double) { return 0; });

    const auto around = [] (const juce::AudioBuffer<float>& output, int channel, double seconds)
    {
        // An echo may fall between two samples and be spread over its neighbours. The sum of the
        // eight samples around the spot still gives its full level, where a single sample would
        // not.
        const auto* middle = output.getReadPointer (channel, juce::roundToInt (seconds * Workshop::sampleRate));
        return std::accumulate (middle - 4, middle + 4, 0.0f);
    };

    auto output = shop.process (click);
    EXPECT_EQ (output.getSample (0, 0), 1);
    EXPECT_NEAR (around (output, 0, 0.3), 0.5, 1e-3);
    EXPECT_NEAR (around (output, 1, 0.6), 0.5 * 0.4, 1e-3);

    shop.click ("Clear");
    shop.processor.setCurrentProgram (1);
    // The comparison is exact, so even a faint remnant of the first click's echoes would fail.
    EXPECT_EQ (shop.process (silence).getMagnitude (0, silence.getNumSamples()), 0);
    EXPECT_EQ (shop.printed(), "Cleared the echoes.\n");

    // "Bounce" goes from side to side, once the time has glided to where it is to be.
    shop.process (silence);
    output = shop.process (click);
    // The first echo is on the left alone at 0.6, and the second reaches the right at 0.6 of that,
    // 0.36.
    EXPECT_NEAR (around (output, 0, 0.35), 0.6, 1e-3);
    EXPECT_NEAR (around (output, 1, 0.35), 0, 1e-3);
    EXPECT_NEAR (around (output, 1, 0.7), 0.6 * 0.6, 1e-3);
}

TEST_P (ShippedProject, FilterSoundsAsItsGraphSays)
{
    ASSERT_TRUE (load ("Filter"));
    // These two pin the default low-pass to fixed numbers, 3 dB down at 1000 Hz and flat at 100
    // Hz. The loop below only compares the sound with the plot.
    EXPECT_NEAR (shop.gainAt (1000), -3, 0.1);
    EXPECT_NEAR (shop.gainAt (100), 0, 0.1);

    shop.automate ("Cutoff (Hz)", 2500);
    shop.automate ("Resonance", 4);

    for (const auto type : { 0.0f, 1.0f, 2.0f })
    {
        shop.automate ("Type", type);

        // Two octaves below the cutoff, at it, and at three times its frequency.
        for (const auto hertz : { 625, 2500, 7500 })
        {
            const auto heard = shop.gainAt (hertz);
            EXPECT_NEAR (heard, plottedAt (hertz), 0.1) << "type " << type << " at " << hertz << " Hz";
        }
    }
}

TEST_P (ShippedProject, DistortionFollowsTheCurveThatItPlots)
{
    ASSERT_TRUE (load ("Distortion"));

    const auto gain = [] (double decibels) { return std::pow (10, decibels / 20); };
    // Pairs of the shaped value for an input of 0.25 and the output level, in the order of the
    // program numbers. In the first, 9 dB makes 0.25 about 0.705, tanh gives 0.607, and -6 dB
    // leaves 0.304. In the last, 24 dB drives the sine past pi, so that the result is negative,
    // about -0.73.
    const std::pair<double, double> presets[] { { std::tanh (0.25 * gain (9)), gain (-6) },
                                                { 1, gain (-18) },
                                                { std::sin (0.25 * gain (24)), gain (-15) } };

    for (int i = 0; const auto& [shaped, level] : presets)
    {
        shop.processor.setCurrentProgram (i++);
        EXPECT_NEAR (shop.outputFor (0.25f), shaped * level, 1e-5);
        // The curve shows the shaping without the output level, unlike the line above.
        EXPECT_NEAR (plottedAt (0.25), shaped, 1e-5);
    }
}

TEST_P (ShippedProject, TremoloSwingsTheVolumeAndShowsTheWave)
{
    ASSERT_TRUE (load ("Modulation/Tremolo"));

    // At 5 Hz, the crest comes after 50 ms and the trough after 150 ms.
    const auto output = shop.process (Workshop::signalOf (0.2, [] (int, double) { return 1; }));
    EXPECT_NEAR (output.getSample (0, 2400), 1, 1e-3);
    EXPECT_NEAR (output.getSample (1, 7200), 0.3, 1e-3);

    // The run above lasted 0.2 s, one whole cycle at 5 Hz, so the wave starts afresh and sample
    // 7200 is a trough again. The input is silent here, which shows that the debug signal is the
    // wave and not the output.
    const auto wave = shop.debugSignalFor (0, 9600);
    ASSERT_EQ (wave.size(), 9600u);
    EXPECT_NEAR (wave[7200], 0.3, 1e-3);
}

TEST_P (ShippedProject, CompressorTurnsDownWhatIsOverItsThreshold)
{
    ASSERT_TRUE (load ("Compressor", Mode::cpp));
    // A quiet sine stays under the threshold, so only the fixed 6 dB of gain is heard and the
    // reduction is exactly 0.
    EXPECT_NEAR (shop.gainAt (1000, 0.01), 6, 0.01);
    EXPECT_EQ (shop.control ("Reduction").value, 0);

    // 24 dB over the threshold at a ratio of 4 loses 18 dB.
    EXPECT_NEAR (shop.gainAt (1000, 1), 6 - 18, 0.5);
    EXPECT_NEAR (shop.control ("Reduction").value, 18, 0.5);
    EXPECT_NEAR (shop.debugSignalFor (1).back(), 1, 0.01);
}

TEST_P (ShippedProject, MySynthPlaysTheNoteItIsGiven)
{
    Workshop synthShop (IPlugin::Type::synth);

    for (const auto& [name, language] : { std::pair ("Sung", Mode::brumo), std::pair ("Played", Mode::cpp) })
    {
        ASSERT_TRUE (Code::Project (IPlugin::Type::synth).create (name, language).wasOk());
        ASSERT_TRUE (synthShop.buildsCleanly (name, { language, GetParam().debug }, GetParam().optimisation));

        platform::SharedLibrary library;
        ASSERT_TRUE (library.open (GetMiniPluginFolder().getChildFile (name + juce::String (".dylib"))).wasOk());

        auto* create = reinterpret_cast<MiniPlugin::exports::synthCreate*> (library.find ("synthCreate").address);
        ASSERT_NE (create, nullptr);

        // Declared after the library and therefore destroyed before it, while the synth's code is
        // still loaded.
        const std::unique_ptr<MiniPlugin::Synth> synth (create (48000));
        juce::AudioBuffer<float> input (2, 48000), output (3, 48000);
        // JUCE leaves the samples of a new buffer uninitialised.
        input.clear();

        synth->noteOn (69, 1);
        synth->process (input.getArrayOfReadPointers(), output.getArrayOfWritePointers(), 48000);

        int cycles = 0;

        // Counts the falls through zero, one in each cycle. The block lasts exactly a second, so
        // the count is the frequency in hertz, and note 69 is the A at 440 Hz.
        for (int i = 1; i < 48000; ++i)
            cycles += output.getSample (1, i - 1) > 0 && output.getSample (1, i) <= 0;

        EXPECT_EQ (cycles, 440) << name;
        EXPECT_NEAR (output.getMagnitude (0, 0, 48000), 0.5, 0.01) << name;

        synth->noteOff (69);
        synth->process (input.getArrayOfReadPointers(), output.getArrayOfWritePointers(), 48000);
        // The release has the first half of this second to fade away; only the second half must be
        // silent.
        EXPECT_LT (output.getMagnitude (0, 24000, 24000), 1e-4) << name;
    }
}

} // namespace
} // namespace ateliq
