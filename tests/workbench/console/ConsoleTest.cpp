/*
 * Feeds a console with text and checks what it shows, how it colours, scrolls and forgets, and
 * when it switches itself off. Text from an effect takes two steps: post() takes it in without
 * allocating, and update() later moves it to the output. The limits on rate and speed depend on
 * the clock, so the fixture hands the console a clock of its own, which print() moves on before
 * each post. Build output goes in through the builder instead.
 */
#include "workbench/console/Console.h"

#include "support/AllocationCounter.h"
#include "support/Pasting.h"
#include "support/Screenshot.h"
#include "support/Wait.h"
#include "toolchain/Builder.h"

namespace ateliq::Code
{
namespace
{

juce::String switchedOff (const juce::String& reason)
{
    return "\n[ERROR: Disabling output - " + reason + " to process in realtime]";
}

struct ConsoleTest : testing::Test
{
    ConsoleTest() { console.setSize (400, 120); }

    bool print (std::string_view text, double after = 50.0)
    {
        now += after;
        console.post (text);
        return console.update();
    }

    double now = 0.0, timePerLook = 0.0;
    // Each look at the clock can itself take time, which lets a test pretend that showing text is
    // slow. The two numbers are declared first because the console's clock uses them.
    Console console { [this] { return now += timePerLook; } };
    ConsoleOutput& output = console.output;

    Project project { IPlugin::Type::effect };
    Builder builder { project, {}, nullptr };
};

TEST_F (ConsoleTest, JoinsPiecesOfLinesAndOfCharacters)
{
    EXPECT_FALSE (console.update());
    // \xc3 and \xa9 are the two bytes of é in UTF-8. The first must be held back until the second
    // arrives, or the output would show two broken characters.
    EXPECT_TRUE (print ("one\ncaf\xc3"));
    EXPECT_TRUE (print ("\xa9\nthree"));
    EXPECT_EQ (output.getText(), juce::String::fromUTF8 ("one\ncafé\nthree"));
}

TEST_F (ConsoleTest, SwitchesOffAfterTooMuchTextUntilItIsCleared)
{
    console.post (std::string (6000, 'a'));
    // Together this makes 12000 characters between two updates; 10000 are shown, so 4000 of the
    // second text, and the rest is lost.
    console.post (std::string (6000, 'b'));
    print ("dropped");
    EXPECT_FALSE (print ("off"));

    EXPECT_EQ (output.getText(),
               juce::String (std::string (6000, 'a') + std::string (4000, 'b')) + switchedOff ("too much text"));

    console.clear();
    print ("on");
    EXPECT_EQ (output.getText(), "on");
}

TEST_F (ConsoleTest, SwitchesOffWhenTextComesTooOften)
{
    print ("a");
    // A gap of 10 after the text before is still accepted; the gap of 5 below is not.
    print ("b", 10.0);
    print ("c", 5.0);
    EXPECT_EQ (output.getText(), "ab" + switchedOff ("too many outputs"));
}

TEST_F (ConsoleTest, SwitchesOffWhenTextIsSlowToShow)
{
    // A single step of the clock is now longer than 100. The first text is still shown, and the
    // switch-off takes effect with it.
    timePerLook = 101.0;
    print ("a");
    print ("b");
    EXPECT_EQ (output.getText(), "a" + switchedOff ("too slow"));
}

TEST_F (ConsoleTest, NeitherAnotherConsoleNorTheDebuggerCountsAsTooOften)
{
    Console another ([this] { return now; });
    another.addOutput ("x");

    // The repeated prompt is reduced to one, the \r\n to \n, and the prompt at the end is dropped.
    builder.output = "(lldb) (lldb) frame info\r\n(lldb) ";
    console.addOutput (builder);
    // No time passes since the other two outputs, so this would be too often if either of them
    // counted.
    print ("effect", 0.0);

    EXPECT_EQ (output.getText(), "(lldb) frame info\neffect");
    EXPECT_TRUE (builder.output.isEmpty());
}

TEST_F (ConsoleTest, PostingDoesNotAllocate)
{
    // The text is made before the counter starts, so its own allocation is not counted.
    const std::string text (4000, 'x');
    const test::AllocationCounter allocations;

    for (int i = 0; i < 4; ++i)
        console.post (text);

    EXPECT_EQ (allocations.count(), 0);
}

TEST_F (ConsoleTest, ColoursABuildsLinesAndShowsTheFirstOfThem)
{
    print ("old");
    builder.output = "a.k:1:2: error: one that is so very long that it has to be wrapped at a space, and does not fit\n"
                     "a.k:3:4: warning: two\n(lldb) three\n\tfour\na.k:5:6: fatal error: five\n"
                     + juce::String::repeatedString ("more\n", 50);
    console.setOutput (builder);
    test::saveScreenshot (console, "console", 2.0f);

    // Errors and fatal errors are red, warnings orange, the debugger's line black and the indented
    // line grey. The first line is the error, so the old text has gone.
    const juce::Colour expected[] {
        { 192, 0, 0 }, { 192, 96, 0 }, juce::Colours::black, juce::Colour (0xff808080), { 192, 0, 0 }
    };

    for (size_t line = 0; line < std::size (expected); ++line)
        EXPECT_EQ (output.getLines()[line].colour, expected[line]) << line;

    EXPECT_EQ (output.getLines()[0].rows.size(), 2);
    // The fifty lines at the end overflow the view, yet it stays at the top, where the first error
    // is.
    EXPECT_EQ (output.getViewPositionY(), 0);
}

TEST_F (ConsoleTest, FollowsTheEndUnlessTheUserHasScrolledAway)
{
    const auto screenful = juce::String::repeatedString ("line\n", 30).toStdString();
    const auto isAtEnd = [&] { return output.getViewArea().getBottom() == output.getViewedComponent()->getHeight(); };

    print (screenful);
    // The resize moves the end of the text relative to the view, and the console must still follow
    // it afterwards.
    console.setSize (400, 80);
    print (screenful);
    EXPECT_TRUE (isAtEnd());

    output.setViewPosition (0, 70);
    print (screenful);
    EXPECT_EQ (output.getViewPositionY(), 70);
}

TEST_F (ConsoleTest, ForgetsItsOldestTextWithOrWithoutLineBreaks)
{
    // Each piece stays below the 10000 that would switch the console off, and thirty of them bring
    // in 270000 characters: once as a single endless line, once as lines without text.
    for (const auto& piece : { std::string (9000, 'x'), std::string (9000, '\n') })
    {
        for (int i = 0; i < 30; ++i)
            print (piece);

        print ("newest");
        const auto text = output.getText();

        EXPECT_LE (text.length(), ConsoleOutput::maxLength);
        EXPECT_TRUE (text.endsWith ("newest"));
    }
}

TEST_F (ConsoleTest, TheCommandLineSendsEachLineAndStaysOpen)
{
    juce::StringArray commands;
    console.input.onCommand = [&] (const juce::String& command) { commands.add (command); };
    console.setVisible (true);
    console.addToDesktop (0);
    console.input.showEditor();

    for (const juce::String line : { "bt", "bt", "" })
    {
        // The field is looked up again each time, since sending a line may close one field and
        // open the next.
        auto* field = console.input.getCurrentTextEditor();
        ASSERT_NE (field, nullptr);
        EXPECT_TRUE (field->isEmpty());

        field->setText (line, false);
        field->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        test::deliverMessages();
    }

    // The repeated command is sent a second time, not swallowed.
    EXPECT_EQ (commands.joinIntoString (" "), "bt bt");
}

TEST_F (ConsoleTest, TheCommandLineTakesAPasteThatIsNotUtf8WithReplacements)
{
    console.setVisible (true);
    console.addToDesktop (0);
    console.input.showEditor();
    ASSERT_NE (console.input.getCurrentTextEditor(), nullptr);

    test::expectPastesAsTheEditorShowsThem (*console.input.getCurrentTextEditor());
}

} // namespace
} // namespace ateliq::Code
