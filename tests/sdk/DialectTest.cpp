/*
 * Builds small effects from source text, loads them and checks how their controls, events,
 * arithmetic and printing behave. The fixture wraps a few members in an effect named Trial, and
 * the tests then drive it through automation, clicks, presets and blocks of audio. What happened
 * is read from the printed text and from the output. Events reach an effect with a block, so a
 * test makes its change, runs a block and only then looks.
 */
#include "engine/Records.h"
#include "sdk/Workshop.h"
#include "support/AllocationCounter.h"
#include "support/Blocks.h"

#include <link.h>

#include <atomic>
#include <thread>

namespace ateliq
{
namespace
{

using test::Workshop;
using testing::ElementsAre;
using Type = MiniPlugin::Control::Type;

// GoogleTest makes a new fixture for each test, so the workshop and its loaded effect are not
// carried from one test to the next.
class Dialect : public testing::Test
{
protected:
    /// Runs an effect with these members, and forgets what it printed on the way.
    testing::AssertionResult runs (const juce::String& members)
    {
        const auto result = shop.runs ("Trial", "#include <brumo.h>\nstruct Trial : Effect {\n" + members + "\n};\n");

        // Taking the text away here leaves later reads with only what the test itself caused.
        // Tests that care about the constructor or the first events look at printedAtStart. After
        // a failure the text stays where it is.
        if (result)
            printedAtStart = shop.printed();

        return result;
    }

    std::string printedByABlock()
    {
        // The text is taken after the block, since the events that print it are called with one.
        shop.outputFor (0);
        return shop.printed();
    }

    Workshop shop;
    std::string printedAtStart;
};

TEST_F (Dialect, DeclaresEveryKindOfControlWithGroupsAndPresets)
{
    ASSERT_TRUE (runs (R"(
        Control knob = Knob ("Knob", 10, -10, 99), button = Button ("Button"), toggle = Toggle ("Toggle", true);
        Control slider = Slider ("Slider", 0, 5, 2).at (10, 20, 100, 30);
        Control menu = Menu ("Menu", { "A", "B", "C" }, 1);
        Control later[2];

        Trial()
        {
            later[0] = Meter ("Meter", -60, 0);
            later[1] = Wheel ("Wheel");
            addGroup ("Panel", { menu, toggle }).at (5, 6);
            addPresets ({ { "Copied Preset", { 0.500, 0, 0, 4.000, 2 } }, });
        }

        void process() { later[0] = knob; out = later[1]; })"));

    std::vector<std::tuple<std::string, Type, float, float, float>> declared;

    for (const auto& control : controlsOf (*shop.getParameters()))
        declared.emplace_back (control.name, control.type, control.min, control.max, control.value);

    // The knob's ends were given as 10 and -10 and come out in order, and its start of 99 is held
    // to 10. The two empty controls in `later` take no place until the constructor fills them, so
    // Meter and Wheel come last. A menu of three options runs from 0 to 2, and a meter starts at
    // its lower end.
    EXPECT_EQ (declared, (decltype (declared) { { "Knob", Type::knob, -10, 10, 10 },
                                                { "Button", Type::button, 0, 1, 0 },
                                                { "Toggle", Type::toggle, 0, 1, 1 },
                                                { "Slider", Type::slider, 0, 5, 2 },
                                                { "Menu", Type::menu, 0, 2, 1 },
                                                { "Meter", Type::meter, -60, 0, -60 },
                                                { "Wheel", Type::wheel, 0, 1, 0.5f } }));

    // A bound of -1 is one that `at` was not given, so a place without a size has -1 for width and
    // height.
    const auto place = [] (MiniPlugin::Bounds b) { return std::array { b.x, b.y, b.width, b.height }; };
    EXPECT_THAT (place (shop.control ("Knob").bounds), ElementsAre (-1, -1, -1, -1));
    EXPECT_THAT (place (shop.control ("Slider").bounds), ElementsAre (10, 20, 100, 30));
    EXPECT_EQ (shop.control ("Menu").optionCount, 3u);
    EXPECT_STREQ (shop.control ("Menu").options[2], "C");

    const auto groups = groupsOf (*shop.getParameters());
    ASSERT_EQ (groups.size(), 1u);
    // A group is a run of neighbours: Toggle is control 2 and Menu control 4, so it starts at 2,
    // counts 3 and takes in Slider between them. The order in which they were named does not
    // matter.
    EXPECT_EQ (std::pair (groups[0].first, groups[0].count), std::pair (2u, 3u));
    EXPECT_THAT (place (groups[0].bounds), ElementsAre (5, 6, -1, -1));

    // A preset leaves alone the controls that it has no value for, and a meter stays in its range.
    shop.processor.setCurrentProgram (0);
    EXPECT_EQ (shop.plugin().getPresetName (0), "Copied Preset");
    // The preset has five values for seven controls, so Wheel keeps its 0.5 and comes out. The
    // same block sends Knob's 0.5 to Meter, whose range ends at 0, so the block has to run before
    // Meter is checked.
    EXPECT_EQ (shop.outputFor (0), 0.5f);
    EXPECT_EQ (shop.control ("Slider").value, 4);
    EXPECT_EQ (shop.control ("Meter").value, 0);
}

TEST_F (Dialect, SaysWhatThereIsNoRoomFor)
{
    ASSERT_TRUE (runs (R"(
        Control last;

        Trial()
        {
            for (int i = 0; i < 128; ++i) { Knob ("Fits"); addPresets ({ { "Fits", {} } }); }
            for (int i = 0; i < 10; ++i) addGroup ("Fits", {});

            last = Menu ("Extra", { "A" }).at (1, 2);
            addGroup ("Extra", { last }).at (1, 2);
            addPresets ({ { "Extra", {} } });
        }

        void process() { out = last; })"));

    // The loops fill each table exactly to its limit without a word, and each further entry gives
    // one line, in the order of the calls.
    EXPECT_EQ (printedAtStart, "No room for Extra - the limit is 128 controls.\n"
                               "No room for Extra - the limit is 10 groups.\n"
                               "No room for Extra - the limit is 128 presets.\n");
    // The refused control can still be placed, grouped and read, and it reads as 0 whatever the
    // input is.
    EXPECT_EQ (shop.outputFor (1), 0);
}

TEST_F (Dialect, HearsOfEachChangeOnceBeforeTheNextBlockHoweverItCame)
{
    ASSERT_TRUE (runs (R"(
        Control knob = Knob ("Knob", 0, 10, 1), menu = Menu ("Menu", { "A", "B", "C" }), meter = Meter ("Meter");

        Trial() { print ("made at", sampleRate); addPresets ({ { "Both", { 7, 2 } } }); }

        event prepare() { print ("prepare", sampleRate); }
        event update() { print ("update", knob, menu); }
        void onPresetData (int index, const MiniPlugin::Preset* preset) { print (index, preset->name); }
        void process() { meter = 1 - meter; })"));

    // The sample rate is known before the constructor runs, and the first update brings the values
    // that the controls start with.
    EXPECT_EQ (printedAtStart, "made at 48000\nprepare 48000\nupdate 1 0\n");

    // The rows build on each other: each starts from the values that the row before left. In the
    // first, nothing is heard although process has changed the meter, so an effect's own meter
    // calls no update. A value of 15 is held to the knob's 10, and one that is no number is
    // ignored. For the menu 0.9999 counts as option 1, and 1.7 is still option 1, hence no change.
    const std::pair<std::function<void()>, const char*> cases[] = {
        { [] {}, "" },
        { [&] { shop.automate ("Knob", 2); }, "update 2 0\n" },
        { [&] { shop.processor.onParameter (0, 3), shop.automate ("Knob", 3); }, "update 3 0\n" },
        { [&] { shop.processor.onParameter (0, 2); }, "" }, // A notice that automation has overtaken.
        { [&] { shop.processor.onParameter (-1, 1), shop.processor.onParameter (500, 1); }, "" },
        { [&] { shop.automate ("Knob", 15); }, "update 10 0\n" },
        { [&] { shop.automate ("Knob", std::nanf ("")); }, "" },
        { [&] { shop.automate ("Menu", 0.9999f); }, "update 10 1\n" },
        { [&] { shop.automate ("Menu", 1.7f); }, "" },
        { [&] { shop.processor.setCurrentProgram (0); }, "0 Both\nupdate 7 2\n" },
    };

    for (int row = 0; const auto& [change, heard] : cases)
    {
        SCOPED_TRACE (row++);
        change();
        // The change alone must print nothing, as the events wait for the block.
        EXPECT_EQ (shop.printed(), "");
        EXPECT_EQ (printedByABlock(), heard);
    }

    // Preparing again calls both events, though no control has changed since the preset.
    test::prepare (shop.processor, 96000, Workshop::blockSize);
    EXPECT_EQ (printedByABlock(), "prepare 96000\nupdate 7 2\n");
}

TEST_F (Dialect, AButtonIsPressedByAClickOrByAutomation)
{
    ASSERT_TRUE (runs (R"(
        Control first = Button ("First"), second = Button ("Second");
        event pressed (Control button) { print (button.name(), button == second); }
        void process() { out = second; })"));

    shop.click ("Second");
    // A click lasts for one block: the output is 1 and then 0, and the event is heard once.
    EXPECT_EQ (shop.outputFor (0), 1);
    EXPECT_EQ (shop.outputFor (0), 0);
    EXPECT_EQ (shop.printed(), "Second true\n");

    shop.automate ("First", 1);
    EXPECT_EQ (printedByABlock(), "First false\n");
    EXPECT_EQ (printedByABlock(), "");

    // Automation presses a button on its way up to 1; going back to 0 is no second press.
    shop.automate ("First", 0);
    EXPECT_EQ (printedByABlock(), "");
}

TEST_F (Dialect, LosesNoClickFromAnotherThread)
{
    ASSERT_TRUE (runs (R"(
        Control button = Button ("Button");
        event pressed (Control) { out += 1; }
        void process() {})"));

    std::atomic<bool> isDone = false;
    // Blocks run here while the main thread clicks, so clicks arrive at every stage of a block. A
    // press that was merely a flag would merge several clicks into one.
    std::thread audio (
        [&]
        {
            while (! isDone)
                shop.outputFor (0);
        });

    for (int i = 0; i < 100000; ++i)
        shop.processor.onParameter (0, 0);

    isDone = true;
    audio.join();
    // One more block collects the clicks that came after the thread's last one. Output samples are
    // floats, which count in whole steps up to 16777216, so 100000 is exact.
    EXPECT_EQ (shop.outputFor (0), 100000);
}

TEST_F (Dialect, HandsOutADebugSignalOnceThereHasBeenOne)
{
    ASSERT_TRUE (runs ("event update() { debug = 9; } void process() { in * 2 >> debug; }"));

    // As long as the probe has held only zeros in process, nothing is handed out, and the 9 set in
    // update does not count. Once 1 * 2 = 2 has come through, later zeros are handed out as well.
    EXPECT_THAT (shop.debugSignalFor (0, 2), ElementsAre());
    EXPECT_THAT (shop.debugSignalFor (1, 2), ElementsAre (2, 2));
    // Reading the signal empties it, so a second read without a block finds nothing.
    EXPECT_THAT (shop.debugSignal(), ElementsAre());
    EXPECT_THAT (shop.debugSignalFor (0, 2), ElementsAre (0, 0));
    // Of 20000 samples fed at once, 16384 are kept.
    EXPECT_EQ (shop.debugSignalFor (1, 20000), std::vector<float> (16384, 2));
}

TEST_F (Dialect, PlotsFunctionsAndSamples)
{
    ASSERT_TRUE (runs (R"(
        Trial() { graph.plot (0, 1, sin); graph.plot (-2, 2, sqr, cube); graph[2].add (3, 4); }
        void process() { in >> graph[3]; })"));

    auto& graph = shop.graph();
    EXPECT_TRUE (graph.dirty);
    // The second plot has replaced the sine of the first: sqr starts at (-2, 4) and cube ends at
    // (2, 8). Adding a point by hand goes to a series that neither plot uses.
    EXPECT_THAT (graph.series[0][0], testing::FieldsAre (-2, 4));
    EXPECT_THAT (graph.series[1].end()[-1], testing::FieldsAre (2, 8));
    EXPECT_THAT (graph.series[2][0], testing::FieldsAre (3, 4));

    shop.process (Workshop::signalOf (1, [] (int, double) { return 0.5; }));
    // Values fed to a series are numbered from 0, and the last number that fits is 44100.
    EXPECT_THAT (graph.series[3].end()[-1], testing::FieldsAre (44100, 0.5));

    graph.dirty = false;
    shop.outputFor (1);
    EXPECT_FALSE (graph.dirty) << "a full curve has nothing new to copy";
}

TEST_F (Dialect, PrintsPlotsAndProbesWithoutAllocating)
{
    ASSERT_TRUE (runs ("void process() { print (in, 1, \"a\"); graph.plot (0, 1, sin); debug = 1; }"));

    // The buffers are made before the counter starts, as making them allocates.
    juce::AudioBuffer<float> block (2, 4);
    juce::MidiBuffer midi;
    block.clear();

    const test::AllocationCounter allocations;
    shop.processor.processBlock (block, midi);

    // This is checked before the text is read, since reading it makes strings.
    EXPECT_EQ (allocations.count(), 0u);
    EXPECT_THAT (shop.printed(), testing::StartsWith ("0 1 a\n"));
}

TEST_F (Dialect, ItsArithmeticGetsAlongWithTheStandardLibrary)
{
    // Each row holds the arguments of one print call and the line that it gives, with x = -0.25, p
    // = 4, knob = 2, s = (1, 2) and t = (4, 9). For example, x * knob + 1 is 0.5, and t >> sqrt >>
    // twice >> cube goes from (4, 9) over (2, 3) and (4, 6) to (64, 216). Subtracting x from s
    // gives (1.25, 2.25), whose mono is 1.75.
    const std::pair<const char*, const char*> expressions[] = {
        { "x * knob + 1, 1 - x / 2, -x, knob * p", "0.5 1.125 0.25 8" },
        { "x < 0 ? x : x * 2, x * dB (20)", "-0.25 -2.5" },
        { "abs (x), abs (-0.5f), abs (-3), sqrt (p), sqrt (4.0), pow (knob, 3), floor (x)", "0.25 0.5 3 2 2 8 -1" },
        { "min (x, 0), max (1, 2), max (knob, 2.5), clamp (p, 0, 1), cos (2 * pi)", "-0.25 2 2.5 1 1" },
        { "x >> abs >> sqrt >> twice >> cube, x >> [] (float y) { return y + 1; }", "1 0.75" },
        { "(x >> f, f), (knob >> p, p)", "-0.25 2" },
        { "s * 2 + s, -s * dB (20), (s -= x).mono(), (x >> s)", "(3, 6) (-10, -20) 1.75 (-0.25, -0.25)" },
        { "sqrt (t), abs (-t), clamp (t, 5, 8), pow (t, 2), sqr (t)", "(2, 3) (4, 9) (5, 8) (16, 81) (16, 81)" },
        { "t >> sqrt >> twice >> cube", "(64, 216)" },
        { "'c', 1234567890123, true, dB (-6), Frequency (Pitch (57))", "c 1234567890123 true -6 dB 220" },
    };

    juce::String source =
        "float twice (float y) { return 2 * y; }\n"
        "struct Trial : Effect { Control knob = Knob (\"Knob\", 0, 9, 2); void process() {}\n"
        "signal x = -0.25; param p = 4; float f = 0; Stereo::signal s { 1, 2 }, t { 4, 9 }; Trial() {\n";
    std::string expected;

    for (const auto& [expression, result] : expressions)
    {
        source << "print (" << expression << ");\n";
        expected += result + std::string ("\n");
    }

    const juce::String dialect = "#include <brumo.h>\n";
    const juce::String standard = "#include <algorithm>\n#include <cmath>\n#include <cstdlib>\n#include <vector>\n";

    // The same source is built with the dialect alone, with standard headers after it, and with
    // them before it under `using namespace std`, where std::abs, std::min and others compete with
    // the dialect's names.
    for (const auto& includes :
         { dialect, dialect + standard, standard + "#include <math.h>\nusing namespace std;\n" + dialect })
    {
        ASSERT_TRUE (shop.runs ("Trial", includes + source + "} };")) << includes;
        EXPECT_EQ (shop.printed(), expected) << includes;
    }
}

TEST_F (Dialect, AnExceptionIsACrashAndNotTheEndOfTheHost)
{
    ASSERT_TRUE (runs ("void process() { throw 1; }"));
    shop.outputFor (0);
    EXPECT_EQ (shop.plugin().getError(), Library::Error::crashed);

    // Loading already calls update, so this throw counts as a failure to create the effect, while
    // the one in process above comes only when a block runs.
    EXPECT_FALSE (runs ("event update() { throw 1; } void process() {}"));
    EXPECT_EQ (shop.plugin().getError(), Library::Error::createFailed);
}

TEST_F (Dialect, InstancesShareNothingAndLeaveNothingLoaded)
{
    const auto numLibraries = []
    {
        int count = 0;
        // The callback is called once for each loaded object, and the 0 after the comma tells it
        // to go on to the next.
        dl_iterate_phdr ([] (dl_phdr_info*, size_t, void* total) { return ++*static_cast<int*> (total), 0; }, &count);
        return count;
    };

    // Anything that this call loads the first time must be in the count already, or the two counts
    // would differ.
    GetProjectFolder();
    const auto before = numLibraries();
    ASSERT_TRUE (runs ("static inline int made = 0; Trial() { print (++made); } void process() { out = sampleRate; }"));

    Workshop other;
    test::prepare (other.processor, 96000, Workshop::blockSize);
    ASSERT_TRUE (other.loadMiniPlugin ("Trial", true));

    // The static counter starts anew for the second instance, which shows that it has its own copy
    // of the library's data.
    EXPECT_EQ (other.printed(), "1\n");
    EXPECT_EQ (other.outputFor (0), 96000);
    EXPECT_EQ (shop.outputFor (0), 48000);

    shop.unloadMiniPlugin();
    other.unloadMiniPlugin();
    EXPECT_EQ (numLibraries(), before);
}

TEST_F (Dialect, AProjectsNamesAreItsOwnWhateverElseInTheHostHasThem)
{
    // The C library has a function by each of these names.
    const juce::String globals = "float y1 = 1, time = 2;\n";

    // The output is 2 only if both names lead to the project's variables.
    ASSERT_TRUE (shop.runs ("Trial", "#include <brumo.h>\n" + globals
                                         + "struct Trial : Effect { void process() { out = y1 = time; } };"));
    EXPECT_EQ (shop.outputFor (0), 2);

    test::writeSource ("Plain.cpp", "#include <miniplugin.h>\n#include <cstdlib>\n" + globals + R"(
        struct Plain : DSP::Effect
        {
            void process (const float* const*, float* const* out, int n) { out[0][n - 1] = y1 += std::atof ("2"); }
        };
        MINIPLUGIN_EFFECT (Plain))");

    ASSERT_TRUE (shop.buildsCleanly ("Plain", { Code::Mode::cpp }));
    // y1 starts at 1 and the first block adds 2, which is read from the block's last sample.
    EXPECT_EQ (shop.outputFor (0), 3);
}

TEST_F (Dialect, TheBareCppEffectHearsOfItsControlsToo)
{
    test::writeSource ("Bare.h", R"(#include <miniplugin.h>
        struct Bare : MiniPlugin::Effect
        {
            Bare() { parameters.add (MiniPlugin::Control::Type::menu, "Menu", 0, 3, 1); }
            void onControl (int index, float value) override { DSP::print ("control", index, value); }
            void onMenu (int index, int option) override { DSP::print ("menu", index, option); }
            void process (const float* const*, float* const*, int) override {}
        };)");
    test::writeSource ("Bare.cpp", "#include \"Bare.h\"\nMINIPLUGIN_EFFECT (Bare)\n");

    ASSERT_TRUE (shop.buildsCleanly ("Bare", { Code::Mode::cpp }));
    shop.automate ("Menu", 2);
    // Unlike runs, buildsCleanly does not take the text away, so the start value 1 is heard here
    // before the change to 2. A menu's change arrives twice, first as a plain value and then as an
    // option.
    EXPECT_EQ (printedByABlock(), "control 0 1\nmenu 0 1\ncontrol 0 2\nmenu 0 2\n");
}

} // namespace
} // namespace ateliq
