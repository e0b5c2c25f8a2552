/*
 * Writes variables into a debug log by hand, lets the table component read them and compares its
 * rows as plain text. Entries go in first, then show() hands the log to the table and empties it,
 * and doubleClick() opens or closes rows before they are read again. One test fills the log with
 * damaged or oversized content to check the limits on rows and depth. The last one takes its
 * variables from a program stopped in a real debugger instead.
 */
#include "workbench/variables/VariablesComponent.h"

#include "support/DebugRun.h"
#include "support/Mouse.h"
#include "support/Screenshot.h"
#include "workbench/variables/VariableTree.h"

#include <gmock/gmock.h>

namespace ateliq::Code
{
namespace
{

using Debug::Tag::childCount;
using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::StartsWith;

// GoogleTest builds a new fixture for every test, so neither log entries nor opened rows carry
// over from one test to the next.
struct Variables : testing::Test
{
    /// Each row but the empty first one, as "name | value | type".
    std::vector<std::string> rows()
    {
        std::vector<std::string> texts;

        for (int row = 1; row < table.getNumRows(); ++row)
            texts.push_back ((table.getText (row, 1) + " | " + table.getText (row, 2) + " | " + table.getText (row, 3))
                                 .toStdString());

        return texts;
    }

    // Clearing after the update lets the next case start from an empty log, while the rows still
    // come from the table's last update.
    std::vector<std::string> show()
    {
        table.update (*log);
        log->clear();
        return rows();
    }

    // The name must match exactly, including the leading + of a closed row or - of an open one.
    // Only the first match is clicked; without a match the test fails but runs on.
    void doubleClick (const juce::String& name)
    {
        for (int row = 0; row < table.getNumRows(); ++row)
            if (table.getText (row, VariablesComponent::Name) == name)
                return table.cellDoubleClicked (row, VariablesComponent::Value, test::mouseAt (table, {}));

        ADD_FAILURE() << "There is no row named " << name;
    }

    void leaf (const char* name, const char* type, const char* value) { log->add (name).add (type).add (value); }
    // Only the count is written here. The children are whatever entries follow, so callers must
    // log them straight afterwards.
    void composite (const char* name, const char* type, int count)
    {
        log->add (name).add (type).addNumber (childCount, count);
    }

    const std::unique_ptr<Debug::VariablesLog> log = std::make_unique<Debug::VariablesLog>();
    VariablesComponent table;
};

TEST_F (Variables, TheDialectsTypesReadWithTheirUnits)
{
    // Each case is the type, the text of its single child and the expected row. Pitch 61.5 gives
    // 440 * 2^((61.5 - 69) / 12) = 285.305 Hz, while its name comes from 61, not from rounding up
    // to 62. Pitches of 128, nan or a huge exponent leave the value empty, but the row can still
    // be opened.
    const std::array<const char*, 3> cases[] = { { "brumo::signal", "0.5", "x | 0.5 | signal" },
                                                 { "const brumo::param", "2", "x | 2 | const param" },
                                                 { "const brumo::Pitch", "69", "+x | A5 (440.000 Hz) | const Pitch" },
                                                 { "const Pitch", "61.5", "+x | C#/Db5 (285.305 Hz) | const Pitch" },
                                                 { "const Pitch", "128", "+x |  | const Pitch" },
                                                 { "const Pitch", "nan", "+x |  | const Pitch" },
                                                 { "const Pitch", "6e2900000001", "+x |  | const Pitch" },
                                                 { "const Frequency", "440", "+x | 440 Hz | const Frequency" },
                                                 { "brumo::Frequency", "440", "x | 440 | Frequency" },
                                                 { "dB", "-6", "+x | -6 dB | dB" },
                                                 { "const Phase", "3", "+x | 3 radians | const Phase" },
                                                 { "SampleRate", "48000", "+x | 48000 | SampleRate" },
                                                 { "Other", "1", "+x |  | Other" } };

    for (const auto& [type, value, row] : cases)
    {
        composite ("x", type, 1);
        leaf ("value", "float", value);
        EXPECT_THAT (show(), ElementsAre (row));
    }

    composite ("v", "Version", 4);

    // The parts arrive as character literals and must be turned into numbers: '\x01' is 1, '\n' is
    // 10 and 'A' is 65. The fourth yields the DEBUG suffix instead of a number.
    for (const auto* literal : { "'\\x01'", "'\\n'", "'A'", "'\\x101'" })
        leaf ("part", "unsigned char", literal);

    EXPECT_THAT (show(), ElementsAre ("+v | 1.10.65 (DEBUG) | Version"));
    doubleClick ("+v");
    EXPECT_THAT (rows(), Contains ("part | 65 (41) | unsigned char (byte)"));
    // Opening changed the prefix, so the same row now goes by "-v". Closing it leaves the empty
    // first row and v.
    doubleClick ("-v");
    EXPECT_EQ (table.getNumRows(), 2);
}

TEST_F (Variables, HiddenLevelsAreFlattenedAndTheHeadersOwnVariablesLeftOut)
{
    log->addNumber (Debug::Tag::scope, std::uint8_t { 1 });
    leaf ("Pitch::Frequency", "float", "0");
    log->add ("count").add ("int").addNumber (Debug::Tag::integer, -3);

    log->addNumber (Debug::Tag::scope, std::uint8_t { 4 });
    // The three children are Base, kind and odd; inherited belongs to Base, and bytes lies
    // outside. Base gets no row of its own and its member moves up a level, kind is dropped, and
    // "this" starts out open under its class name.
    composite ("this", "Mine::Echo *", 3);
    composite ("Base", "[base]", 1);
    leaf ("inherited", "int", "1");
    leaf ("kind", "const brumo::Control::Type", "knob");
    log->add ("odd").add ("float").addNumber (Debug::Tag::single, 1.0f);
    leaf ("bytes", "unsigned char *", "0x1234");

    EXPECT_THAT (show(), ElementsAre ("count | -3 | int", "-Echo | (this) | Mine::Echo *", "inherited | 1 | int",
                                      "odd | ??? | float", "bytes | 0x1234 | unsigned char *"));
}

TEST_F (Variables, ALogThatWasScribbledOnIsReadWithinBounds)
{
    // The count promises 5000 children but only 102 entries follow, with text that is not valid
    // UTF-8. Closing X must still leave one "a" row beside it.
    composite ("this", "X", 5000);

    for (int i = 0; i < 102; ++i)
        leaf ("a", "int", "\xff\xfe");

    show();
    doubleClick ("-X");
    EXPECT_THAT (rows(), ElementsAre (StartsWith ("+X"), StartsWith ("a")));

    for (const auto* name : { "this", "" })
    {
        // Every entry claims the next as its only child, which nests 100,000 levels deep unless
        // the reader stops at maxDepth.
        for (int i = 0; i < 100'000; ++i)
            composite (name, "X", 1);

        EXPECT_LE (show().size(), VariableTree::maxDepth + 1u);
    }

    for (int i = 0; i < 500'000; ++i)
        leaf ("a", "b", "c");

    // The extra row in the expected count is the empty first one. The log is not cleared here,
    // since the rounds below overwrite its bytes and size directly.
    table.update (*log);
    EXPECT_EQ (table.getNumRows(), VariableTree::maxVariables + 1);

    // Short runs of tags and small lengths, with a size that is a lie.
    juce::Random random (1);

    // Nothing is expected of the rows: a round passes if update() returns without crashing. The
    // fixed seed makes each run repeat the same bytes.
    for (int round = 0; round < 2000; ++round)
    {
        std::generate_n (log->data, 60, [&] { return "SSSSC@id\0\1\1\2\xff"[random.nextInt (13)]; });
        log->data[60 + round % 200] = 0;
        // Every hundredth round claims the largest 64-bit size; the others claim 0 to 59 bytes,
        // which can cut an entry off in the middle.
        log->used = round % 100 == 0 ? ~std::uint64_t { 0 } : static_cast<std::uint64_t> (random.nextInt (60));
        table.update (*log);
    }
}

TEST_F (Variables, ShowWhatLldbSeesAtABreakpoint)
{
    test::DebugRun run (R"(#include <brumo.h>
#include <vector>
int voices = 3;

struct Probe : Effect
{
    Control depth = Knob ("Depth", 0, 1, 0.25);
    Stereo::signal past[100000];
    std::vector<int> steps { 4, 7 };

    void play (const Frequency& cutoff, Gain gain)
    {
        int answer = 42 + voices;
        signal wet = in * 0.1f;
        Pitch note = 69;
        unsigned char letter = 'A';
        const char* word = "hello";
        out = wet; // break
        float later = 1;
    }

    void process() { play (1000, 2); }
};)");

    run.play();
    ASSERT_TRUE (run.stopsAt ("// break")) << run.conversation;

    // This reference is used again after the step below, so it relies on the debugger refreshing
    // the same state object.
    const auto& variables = run.debugger->getState()->variables;
    // The probe's array alone has 100,000 elements, so this bound fails if it is logged in full.
    EXPECT_LT (variables.size(), 100'000u);
    table.update (variables);

    // The stop comes before the marked line runs: answer is 42 + 3, and wet is 0.1 because in is
    // 1.
    EXPECT_THAT (rows(), IsSupersetOf ({ "answer | 45 | int", "wet | 0.1 | signal", "+note | A5 (440.000 Hz) | Pitch",
                                         "+cutoff | 1000 Hz | const Frequency", "gain | 2 | Gain", "voices | 3 | int",
                                         "letter | 65 (41) | unsigned char (byte)", "word | \"hello\" | const char *",
                                         "-Probe * | (this) | Probe *", "in | 1 | signal", "depth | 0.25 | Control" }));
    EXPECT_THAT (rows(), Each (Not (StartsWith ("later"))));
    EXPECT_LT (table.getNumRows(), 20);

    doubleClick ("+controls");
    doubleClick ("+steps");
    EXPECT_THAT (rows(), IsSupersetOf ({ "[0] \"Depth\" | 0.25 | float", "[1] | 7 | int" }));

    table.setSize (400, 420);
    test::saveScreenshot (table, "variables", 2);

    // Stepping executes the assignment to out, so only now must out show the 0.1 held by wet.
    run.debugger->input ("next");
    ASSERT_TRUE (run.stopsAt ("float later")) << run.conversation;
    table.update (variables);
    EXPECT_THAT (rows(), Contains ("out | 0.1 | signal"));
}

} // namespace
} // namespace ateliq::Code
