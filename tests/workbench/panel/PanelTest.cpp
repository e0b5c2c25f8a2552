/*
 * Checks the panel around the editor without waiting for a successful build: opening and creating
 * projects, saving, the background, console and impulse tabs, layout, zoom and keyboard input.
 * Tests act on the panel directly or through its buttons and dialogs, then read the tab names, the
 * status line and the files on disk. Where a test calls the panel's update itself, it stands in
 * for a timer tick. The fixture starts with MyEffect open in Brumo, and its document reference
 * follows whichever project is opened next.
 */
#include "support/Alerts.h"
#include "support/Menus.h"
#include "support/Mouse.h"
#include "support/PanelHost.h"
#include "support/Pixels.h"
#include "support/ScratchHome.h"
#include "support/Screenshot.h"
#include "support/SoundFiles.h"
#include "workbench/help/Help.h"

namespace ateliq::Code
{
namespace
{

using Button = ButtonRow::Id;

struct PanelTest : testing::Test, test::PanelHost
{
    /// Goes through "New Project", and gives the path that the panel reports.
    juce::String create (const juce::String& typed, const juce::String& button)
    {
        juce::String created;
        // The callback writes to a local variable, so it has to run before this method returns. If
        // the panel refuses the name or the dialog is cancelled, it is not called and the result
        // stays empty.
        panel.create ([&] (const juce::String& path) { created = path; });
        EXPECT_TRUE (test::answerAlert (button, typed));
        return created;
    }

    juce::Rectangle<int> boundsOf (Button id)
    {
        // A button's bounds are relative to the button row, so they are converted to the panel's
        // coordinates before tests compare them.
        return panel.getLocalArea (&panel.getButtons(), panel.getButtons()[id].getBounds());
    }

    CodeDocument& document = project.sources[2].document;
};

TEST (Panel, ShowsTheSourcesOfEachEditionAndLanguage)
{
    test::PanelHost effect;
    EXPECT_EQ (effect.getTabNames(), "MyEffect.k");
    EXPECT_TRUE (effect.panel.setMode (Mode::cpp));
    EXPECT_EQ (effect.getTabNames(), "MyEffect.cpp .h");
    test::saveScreenshot (effect.panel, "panel-cpp", 2.0f);

    test::PanelHost synth (IPlugin::Type::synth);
    ASSERT_TRUE (synth.project.create ("Organ", Mode::cpp).wasOk());
    // Written before the project is loaded, because loading decides which tabs there are.
    test::writeSource ("Background", "");
    EXPECT_TRUE (synth.panel.load ("Organ"));
    EXPECT_EQ (synth.getTabNames(), "OrganNote.cpp .h Organ.cpp .h Background");
}

TEST_F (PanelTest, TurnsToTheLanguageThatAProjectHas)
{
    EXPECT_TRUE (panel.load ("Compressor"));
    EXPECT_EQ (panel.getMode().language, Mode::cpp);

    // The project exists only in C++, so asking for Brumo is refused and the mode stays as it was.
    EXPECT_FALSE (panel.setMode (Mode::brumo));
    EXPECT_EQ (panel.getMode().language, Mode::cpp);
    EXPECT_EQ (getTabNames(), "Compressor.cpp .h");

    // With a .cpp but no header beside it, the project does not load. The panel is then left
    // without tabs and hides the tab component until a later load succeeds.
    test::writeSource ("Half.cpp", "");
    EXPECT_FALSE (panel.load ("Half"));
    EXPECT_EQ (getTabNames(), "");
    EXPECT_FALSE (panel.getTabs().isVisible());

    EXPECT_TRUE (panel.load ("Modulation/Tremolo"));
    EXPECT_EQ (getTabNames(), "Tremolo.k");
    EXPECT_TRUE (panel.getTabs().isVisible());
}

TEST_F (PanelTest, ChoosingTheOpenProjectAgainKeepsUnsavedText)
{
    document.insertText (0, "// mine\n");
    EXPECT_TRUE (panel.load ("MyEffect"));
    EXPECT_EQ (document.getLine (0), "// mine\n");
}

TEST_F (PanelTest, NewProjectCreatesAndOpensIt)
{
    // The typed extension is dropped from the reported path, and the button pressed decides the
    // language.
    EXPECT_EQ (create ("Fuzz.cpp", "C++"), "Fuzz");
    EXPECT_EQ (getTabNames(), "Fuzz.cpp .h");

    // A backslash counts as a folder separator and is reported as a slash, while the tab and the
    // struct use only the last part.
    EXPECT_EQ (create ("mine\\Wah", "Brumo"), "mine/Wah");
    EXPECT_EQ (getTabNames(), "Wah.k");
    EXPECT_TRUE (document.getAllContent().contains ("struct Wah"));
}

TEST_F (PanelTest, ARefusedNewProjectChangesNothing)
{
    const auto loop = GetSourceFolder().getChildFile ("Loop");
    // The link points to itself, so any path through it fails to resolve. That makes creating
    // Loop/Foo fail in the file system and not in the checks on the name.
    ASSERT_TRUE (loop.createSymbolicLink (loop, false));
    const auto countFiles = [] { return GetProjectFolder().findChildFiles (juce::File::findFiles, true).size(); };
    const auto filesBefore = countFiles();
    // Without its extension the name has 1 + 252 = 253 characters, over the limit of 233 that the
    // message gives.
    const auto tooLong = "A" + juce::String::repeatedString ("a", 252) + ".cpp";
    document.insertText (0, "// mine\n");

    // A null message stands for a dialog that closes without an alert, as after Cancel or an empty
    // name. The other names are refused with an alert whose text starts as given.
    const std::tuple<juce::String, const char*, const char*> cases[] {
        { "Fuzz", "Cancel", nullptr },
        { "", "C++", nullptr },
        { "Compressor", "C++", "New Project. A project with that name already exists." },
        { "my effect", "C++", "New Project." },
        { "../Outside", "C++", "New Project." },
        { "Reverb.kaos", "Brumo", "New Project. A project's name is also the name of its class." },
        { "Loop/Foo", "Brumo", "New Project. Could not create Foo.k: Too many levels of symbolic links." },
        { tooLong, "C++", "New Project. A project's name can have at most 233 characters" },
        { "stdio.cpp", "C++", "New Project. \"stdio\" is also the name of the C library's header stdio.h" },
    };

    for (const auto& [typed, button, message] : cases)
    {
        SCOPED_TRACE (typed);
        EXPECT_EQ (create (typed, button), "");

        if (message != nullptr)
        {
            EXPECT_TRUE (test::textOfOpenAlert().startsWith (message)) << test::textOfOpenAlert();
            // The alert has to be closed here, or it would still be open when the next case brings
            // up its dialog.
            EXPECT_TRUE (test::answerAlert ("OK"));
        }

        EXPECT_EQ (test::openAlert(), nullptr);
        EXPECT_EQ (panel.getMode().language, Mode::brumo);
        EXPECT_EQ (project.name, "MyEffect");
        EXPECT_EQ (document.getLine (0), "// mine\n");
        // A refusal must not leave files behind, even when it comes from a failed write.
        EXPECT_EQ (countFiles(), filesBefore);
    }
}

TEST_F (PanelTest, SaysWhetherSavingWorked)
{
    const auto file = project.sources[2].file;

    document.insertText (0, "// one\n");
    press (Button::save);
    EXPECT_EQ (getStatus(), "Saved MyEffect.");
    EXPECT_TRUE (file.loadFileAsString().startsWith ("// one"));

    // A folder now has the file's name, so the save cannot write there. The status must not claim
    // success, and the alert has to name the file.
    ASSERT_TRUE (file.deleteFile() && file.createDirectory());
    document.insertText (0, "// two\n");
    press (Button::save);
    EXPECT_FALSE (getStatus().contains ("Saved"));
    EXPECT_TRUE (test::textOfOpenAlert().contains ("MyEffect.k")) << test::textOfOpenAlert();
}

TEST_F (PanelTest, ADroppedPictureGetsATabAndLastsUntilItIsSaved)
{
    const auto file = test::home().getChildFile ("picture.png");
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (juce::Image (juce::Image::RGB, 80, 50, true), stream);
    // The stream stays open until the test ends, so the data is flushed for the panel to read the
    // whole picture.
    stream.flush();

    panel.background (file.getSiblingFile ("missing.png"));
    EXPECT_EQ (panel.getBackgroundEditor(), nullptr);

    panel.setConsole (Console::Mode::Output, false);
    panel.background (file);
    // Dropping the picture twice must still give one tab, placed before the Output tab that was
    // opened earlier.
    panel.background (file);
    EXPECT_EQ (getTabNames(), "MyEffect.k Background Output");

    // The picture is not saved yet, so neither reloading the project nor changing the language may
    // lose it.
    project.reload();
    panel.setMode (Mode::cpp);
    ASSERT_NE (panel.getBackgroundEditor(), nullptr);
    EXPECT_TRUE (panel.getBackgroundEditor()->isShowingPicture());

    panel.save();
    // Saving turns the picture into source text, a macro that continues over several lines.
    EXPECT_TRUE (project.background.file.loadFileAsString().startsWith ("#define BACKGROUND \\"));
}

TEST_F (PanelTest, OutputBringsTheConsoleBackAfterItsTabWasRemoved)
{
    // The second pass repeats the check with a console tab that has been shown and removed once
    // already.
    for (const auto* name : { "Echo", "Filter" })
    {
        // This text is still waiting when the next project loads. It must neither open the console
        // there nor appear before that project's own output.
        panel.getConsole().post ("the last words of the project before");
        panel.load (name);
        EXPECT_FALSE (panel.hasConsole());

        panel.getConsole().post (name);
        ASSERT_TRUE (test::waitUntil ([&] { return panel.hasConsole(); }));
        EXPECT_EQ (panel.getTabs().getCurrentTabName(), "Output");
        EXPECT_EQ (panel.getConsole().output.getText(), name);
    }
}

TEST_F (PanelTest, TicksInQuickSuccessionLoseNoOutput)
{
    auto& console = panel.getConsole();

    for (const auto* text : { "a", "b", "c" })
    {
        console.post (text);
        panel.update();
    }

    // The ticks above need not show the text at once, so the test waits for three characters
    // before it compares their order.
    ASSERT_TRUE (test::waitUntil ([&] { return console.output.getText().length() >= 3; }));
    EXPECT_EQ (console.output.getText(), "abc");
}

TEST_F (PanelTest, OnlyACrashOrATimeOutIsShownAndBypassed)
{
    // The harmless error comes between the other two, so it must also clear the crash message left
    // by the case before it.
    const std::tuple<Library::Error, const char*, bool> cases[] {
        { Library::Error::crashed, "Plugin Crashed.", true },
        { Library::Error::incompatibleVersion, "", false },
        { Library::Error::timedOut, "Plugin Timed Out (poor performance / infinite loop).", true },
    };

    for (const auto& [error, status, bypassed] : cases)
    {
        processor.bypass = false;
        processor.getLibrary()->error = error;
        panel.update();

        EXPECT_EQ (getStatus(), status);
        EXPECT_EQ (processor.bypass, bypassed);
        // The update takes the error out of the library, so each one is reported once.
        EXPECT_EQ (processor.getError(), Library::Error::none);
    }

    panel.save();
    // An error that is not shown must leave an unrelated status, here that of the save, standing.
    processor.getLibrary()->error = Library::Error::notFound;
    panel.update();
    EXPECT_EQ (getStatus(), "Saved MyEffect.");
}

TEST_F (PanelTest, AnIdleTickRepaintsNothing)
{
    // The first update deals with the crash and its repaints before counting begins, so the second
    // has nothing new to show.
    processor.getLibrary()->error = Library::Error::crashed;
    panel.update();

    const auto& repaints = test::RepaintCounter::attachTo (panel);
    // The counter is held by reference and goes on counting, while this is a copy of its value
    // from before the tick.
    const auto before = repaints;
    panel.update();

    EXPECT_EQ (repaints, before);
}

TEST_F (PanelTest, PlotsAnImpulseResponseInOneTab)
{
    const auto file = test::home().getChildFile ("impulse.wav");
    // The file does not exist yet, so no tab may appear.
    panel.plotImpulseResponse (file);
    EXPECT_EQ (getTabNames(), "MyEffect.k");

    juce::AudioBuffer<float> response (1, 4800);

    // Falls from 1 to about exp (-6), or 0.0025, over 4800 samples, which is a tenth of a second
    // at 48000 Hz.
    for (int i = 0; i < response.getNumSamples(); ++i)
        response.setSample (0, i, std::exp (static_cast<float> (i) / -800.0f));

    test::writeSound (file, response, 48000, 16);
    panel.plotImpulseResponse (file);
    // Moves away from the plot, so that the next call has to bring the existing tab to the front
    // instead of adding another.
    panel.getTabs().setCurrentTabIndex (0);
    panel.plotImpulseResponse (file);

    EXPECT_EQ (getTabNames(), "MyEffect.k Impulse");
    EXPECT_EQ (panel.getTabs().getCurrentTabName(), "Impulse");
    test::saveScreenshot (panel, "panel-impulse", 2.0f);
}

TEST_F (PanelTest, LaysOutItsTopRowAndSharesItsWidthWithTheHelp)
{
    const auto& tabs = panel.getTabs();
    const auto endOfTabs = tabs.getTabbedButtonBar().getTabButton (0)->getRight();

    EXPECT_EQ (tabs.getBounds(), panel.getLocalBounds());
    // The row ends at the panel's right edge, 593 + 47 = 640. Neighbours overlap by one pixel:
    // resume ends at 353 + 57 = 410, and debug starts at 409.
    EXPECT_EQ (boundsOf (Button::build), juce::Rectangle (593, 0, 47, 20));
    EXPECT_EQ (boundsOf (Button::debug), juce::Rectangle (409, 0, 47, 20));
    EXPECT_EQ (boundsOf (Button::resume), juce::Rectangle (353, 0, 57, 20));
    // Changing the left edge keeps the right one, so the status bar runs from just after the tabs
    // to 410.
    EXPECT_EQ (panel.getStatusBar().getBounds(), juce::Rectangle (0, 0, 410, 20).withLeft (endOfTabs + 4));

    press (Button::help);
    EXPECT_TRUE (panel.getButtons()[Button::help].getToggleState());
    // With a gap of 4, each half is (640 - 4) / 2 = 318 wide.
    EXPECT_NEAR (tabs.getWidth(), 318, 2);
    EXPECT_EQ (panel.getHelp().getBounds(), juce::Rectangle (0, 23, 640, 276).withLeft (tabs.getRight() + 4));

    press (Button::help);
    EXPECT_EQ (tabs.getBounds(), panel.getLocalBounds());

    panel.setSize (300, 300);
    // Counted from the right edge, debug would start at 409 - 340 = 69. In a panel this narrow its
    // place follows from the end of the tabs instead.
    EXPECT_EQ (boundsOf (Button::debug).getX(), endOfTabs + 5 + 46);
}

TEST_F (PanelTest, TheWheelWithCtrlZoomsEveryEditor)
{
    panel.setMode (Mode::cpp);
    auto& text = getEditor().getTextArea();

    const auto turn = [&] (float delta, int modifiers) {
        text.mouseWheelMove (test::mouseAt (text, { 50, 50 }, modifiers), { 0.0f, delta, false, false, false });
    };

    // A turn without ctrl must not zoom, so the two turns together make one step. The height is
    // read from the second editor, although the wheel turns over the first.
    turn (1.0f, 0);
    turn (1.0f, juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (getEditor (1).getFont().getHeight(), 11.0f);

    // Twenty steps down from 11 would go below zero, so this shows that the size stops at 1.
    for (int i = 0; i < 20; ++i)
        turn (-1.0f, juce::ModifierKeys::ctrlModifier);

    EXPECT_EQ (getEditor (1).getFont().getHeight(), 1.0f);
}

TEST_F (PanelTest, UnderstandsKeysAsTheXServerDeliversThem)
{
    document.replaceAllContent ("        a");
    // The panel needs a window of its own for the X server to send it keys.
    panel.addToDesktop (0);

    auto& text = getEditor().getTextArea();
    // The window may not be able to take the focus straight away, so the request is repeated until
    // it holds.
    ASSERT_TRUE (test::waitUntil (
        [&]
        {
            text.grabKeyboardFocus();
            return text.hasKeyboardFocus (false);
        }));

    const auto type = [] (const juce::String& keys, const std::function<bool()>& hasArrived)
    {
        juce::ChildProcess xdotool;
        // Waits for the effect of the keys first and then for the process, without a time limit.
        // If the program cannot be started, the rest is skipped and the result is false.
        return xdotool.start ("xdotool key " + keys) && test::waitUntil (hasArrived)
               && xdotool.waitForProcessToFinish (-1);
    };

    // Shift+Tab takes the eight spaces down to four, Return carries that indent to the new line,
    // and ctrl+slash puts the comment mark at the line's start. Saving comes last, so a status
    // text shows that the earlier keys have arrived.
    ASSERT_TRUE (type ("ctrl+a shift+Tab End Return b ctrl+slash ctrl+s", [&] { return getStatus().isNotEmpty(); }));
    EXPECT_EQ (project.sources[2].file.loadFileAsString(), "    a\n//    b");

    EXPECT_TRUE (type ("ctrl+d", [&] { return ! panel.getButtons()[Button::save].isEnabled(); }));
    EXPECT_TRUE (test::waitUntil ([&] { return panel.errors(); }));

    document.replaceAllContent ("int number; int next = num");
    // The errors of the build before are still there. Waiting for them to go first makes sure that
    // the next wait sees those of the new build.
    EXPECT_TRUE (type ("ctrl+b", [&] { return ! panel.errors(); }));
    EXPECT_TRUE (test::waitUntil ([&] { return panel.errors(); }));

    // Errors bring their own tab to the front, so the editor is selected again before keys are
    // sent to it.
    panel.getTabs().setCurrentTabIndex (0);
    EXPECT_TRUE (type ("ctrl+End ctrl+space", [&] { return test::openMenuWindow() != nullptr; }));
    // Ctrl+space opens the menu but inserts neither a space nor a completion.
    EXPECT_EQ (document.getAllContent(), "int number; int next = num");
}

} // namespace
} // namespace ateliq::Code
