/*
 * Builds, loads and debugs small effects through the panel's buttons, then checks the status line,
 * the tabs and the sound that comes out. A test writes a process body into the open document,
 * presses a button and polls until the status or the build flag changes, because builds run on
 * while the test continues. An input of 1 makes the output tell which build is playing: 0.25 means
 * a gain of 0.25, and 1 means that the input passes unchanged. Tests that need the effect to run
 * while they wait play blocks on a second thread.
 */
#include "support/PanelHost.h"
#include "support/Repeatedly.h"
#include "support/Screenshot.h"

#include <fstream>
#include <thread>

namespace ateliq::Code
{
namespace
{

using Button = ButtonRow::Id;

struct PanelActivityTest : testing::Test, test::PanelHost
{
    /// Makes this the body of the effect's `process`, on line 6.
    void write (const juce::String& statements)
    {
        document.replaceAllContent (
            "#include <brumo.h>\nstruct MyEffect : Effect\n{\n    void process()\n    {\n        " + statements
            + "\n    }\n};\n");
    }

    bool buildEnds()
    {
        // Tells only that no build is running, not that one succeeded, and is true at once if none
        // was started.
        return test::waitUntil ([&] { return ! panel.isBuilding(); }, std::chrono::minutes (5));
    }

    bool statusBecomes (const juce::String& text)
    {
        return test::waitUntil ([&] { return getStatus() == text; }, std::chrono::minutes (5));
    }

    /// Plays blocks on a thread of its own, as a host does, for as long as the result lives.
    std::jthread play()
    {
        return test::repeatedly ([this] { outputFor (1.0f); }, std::chrono::milliseconds (5));
    }

    juce::TextButton& button (Button id) { return panel.getButtons()[id]; }

    // Entry 2 is the document behind the MyEffect.k tab. The reference is bound once and stays in
    // use after a project is loaded again.
    CodeDocument& document = project.sources[2].document;
};

TEST_F (PanelActivityTest, ABuildIsHeardAndAMistakeLeavesItPlaying)
{
    write ("out = in * 0.25f;");
    // Starting bypassed means that the 0.25 heard after the build also shows that the bypass has
    // been lifted.
    processor.bypass = true;
    press (Button::build);
    EXPECT_TRUE (button (Button::build).getToggleState());

    // This status appears before the build counts as ended, which leaves time to change the source
    // and click again.
    ASSERT_TRUE (statusBecomes ("Build successful."));
    write ("out = nothing;");
    button (Button::build).onClick(); // Ignored, because the first build has not ended.
    test::saveScreenshot (panel, "panel-built", 2.0f);

    ASSERT_TRUE (buildEnds());
    EXPECT_EQ (getStatus(), "");
    EXPECT_FALSE (button (Button::build).getToggleState());
    // Still the gain of the first source, since the second click started nothing.
    EXPECT_FLOAT_EQ (outputFor (1.0f), 0.25f);

    press (Button::build);
    ASSERT_TRUE (buildEnds());
    EXPECT_EQ (getStatus(), "Compiling plugin... failed.");
    EXPECT_EQ (panel.getTabs().getCurrentTabName(), "Errors");
    EXPECT_TRUE (panel.getConsole().output.getText().contains ("MyEffect.k:6:15: error: "));
    EXPECT_FLOAT_EQ (outputFor (1.0f), 0.25f);
    test::saveScreenshot (panel, "panel-errors", 2.0f);

    // What the old build prints must not take the errors' place.
    const auto errors = panel.getConsole().output.getText();
    panel.getConsole().post ("from the old build");
    panel.update();
    EXPECT_EQ (getTabNames(), "MyEffect.k Errors");
    EXPECT_EQ (panel.getConsole().output.getText(), errors);

    press (Button::unload);
    EXPECT_FALSE (isPluginLoaded());
    EXPECT_EQ (button (Button::unload).getButtonText(), "Load");

    // The same button loads the last good build again, so the gain of 0.25 returns although the
    // source in the editor does not compile.
    press (Button::unload);
    EXPECT_FLOAT_EQ (outputFor (1.0f), 0.25f);
    EXPECT_FALSE (panel.hasConsole());
}

TEST_F (PanelActivityTest, ALatin1FileThatASaveOrABuildTurnsIntoUtf8IsNamedOnce)
{
    const juce::String note = "Saved MyEffect.k as UTF-8, for characters beyond Latin-1.";
    const auto file = project.sources[2].file;
    const auto writeLatin1 = [&]
    {
        // The byte e9 is "é" in Latin-1 but not valid UTF-8 on its own. The stream is a temporary,
        // so the file is closed before the panel loads it.
        std::ofstream (file.getFullPathName().toStdString(), std::ios::binary)
            << "// caf\xe9\n#include <brumo.h>\nstruct MyEffect : Effect\n{\n    void process() { out = in; }\n};\n";
        // Loading the project that is already open keeps unsaved text, so the new file is picked
        // up only while the document has no unsaved changes.
        panel.load ("MyEffect");
    };

    writeLatin1();
    document.insertText (0, juce::String::fromUTF8 ("// €\n"));
    press (Button::save);
    EXPECT_EQ (getStatus(), note);
    EXPECT_TRUE (file.loadFileAsString().startsWith (juce::String::fromUTF8 ("// €\n// café\n")));

    // The file is UTF-8 by now, so another euro sign changes no encoding and the ordinary message
    // appears.
    document.insertText (0, juce::String::fromUTF8 ("// €\n"));
    press (Button::save);
    EXPECT_EQ (getStatus(), "Saved MyEffect.");

    writeLatin1();
    document.insertText (0, juce::String::fromUTF8 ("// €\n"));
    // A build saves the document too, and the note about the encoding has to outlast the build's
    // own messages.
    press (Button::build);
    ASSERT_TRUE (buildEnds());
    EXPECT_EQ (getStatus(), note);
    EXPECT_FLOAT_EQ (outputFor (1.0f), 1.0f);
}

TEST_F (PanelActivityTest, AnotherProjectEndsTheBuildAndItsGraphLiesOverItsEditor)
{
    panel.rebuild();
    ASSERT_TRUE (statusBecomes ("Compiling plugin..."));
    panel.load ("Distortion");
    EXPECT_FALSE (panel.isBuilding());

    panel.rebuild();
    // The thread is joined when this goes out of scope, before the fixture and its processor are
    // destroyed.
    const auto audio = play();
    ASSERT_TRUE (test::waitUntil ([&] { return panel.getGraph().isVisible(); }));
    EXPECT_EQ (panel.getGraph().getBounds(), juce::Rectangle (320, 32, 299, 259));
    test::saveScreenshot (panel, "panel-graph", 2.0f);

    press (Button::help);
    EXPECT_FALSE (panel.getGraph().isVisible());
}

TEST_F (PanelActivityTest, AFloodFromTheOldBuildDoesNotSilenceTheNew)
{
    // The static flag lets the effect print on its first block only, so "hello" would be lost for
    // good if the old text crowded it out.
    write ("static bool said; if (! said) print (\"hello\"); said = true;");
    panel.rebuild();
    // Posted after the rebuild has begun, so it counts as output of the old build and must not
    // show up in the new console.
    panel.getConsole().post (std::string (20'000, 'x'));

    ASSERT_TRUE (statusBecomes ("Build successful."));
    outputFor (1.0f);

    ASSERT_TRUE (test::waitUntil ([&] { return panel.hasConsole(); }));
    EXPECT_EQ (panel.getConsole().output.getText(), "hello");
}

TEST_F (PanelActivityTest, AFailedDebugBuildGivesTheButtonsBack)
{
    write ("out = nothing;");
    press (Button::debug);
    // The build button is disabled while a debug build runs, and a failure has to enable it again.
    EXPECT_FALSE (button (Button::build).isEnabled());

    ASSERT_TRUE (buildEnds());
    EXPECT_TRUE (panel.errors());
    EXPECT_TRUE (button (Button::build).isEnabled());

    // The errors come to the front each time.
    panel.getTabs().setCurrentTabIndex (0);
    press (Button::debug);
    ASSERT_TRUE (buildEnds());
    EXPECT_EQ (panel.getTabs().getCurrentTabName(), "Errors");
}

TEST_F (PanelActivityTest, DebuggingStopsAtABreakpointResumesAndEnds)
{
    write ("float level = 0.25f;\n        out = in * level;");
    auto& editor = getEditor();
    editor.toggleBreakpoint (7);

    // The breakpoint is reached only if something calls the effect while this thread waits.
    const auto audio = play();
    press (Button::debug);
    ASSERT_TRUE (statusBecomes ("Debugging paused."));
    // The variables may arrive later than the paused status, so they get a wait of their own.
    ASSERT_TRUE (
        test::waitUntil ([&] { return editor.getVariables().getText (1, VariablesComponent::Name).isNotEmpty(); }));

    EXPECT_EQ (panel.getTabs().getCurrentTabName(), "MyEffect.k");
    EXPECT_EQ (editor.getLocation().line, 7);
    EXPECT_TRUE (editor.getVariables().isVisible());
    EXPECT_TRUE (button (Button::resume).isVisible());
    EXPECT_EQ (button (Button::debug).getButtonText(), "Stop");
    test::saveScreenshot (panel, "panel-paused", 2.0f);

    panel.getConsole().input.onCommand ("expression level * 4000");
    EXPECT_TRUE (test::waitUntil ([&] { return panel.getConsole().output.getText().contains ("= 1000"); }));

    // Removed before resuming, or the next block would stop at it again.
    editor.toggleBreakpoint (7);
    press (Button::resume);
    ASSERT_TRUE (statusBecomes ("Debugging..."));
    EXPECT_FALSE (editor.getVariables().isVisible());
    EXPECT_FALSE (button (Button::resume).isVisible());

    press (Button::debug);
    ASSERT_TRUE (test::waitUntil ([&] { return ! panel.isDebugging(); }));
    EXPECT_EQ (getStatus(), "Debugging stopped.");
    EXPECT_TRUE (button (Button::build).isEnabled());

    // The loaded debug build serves again, until a source is newer than it is.
    panel.debug();
    EXPECT_TRUE (panel.isDebugging());

    // Writing changes only the document. Saving makes the file newer than the debug build, so the
    // next call builds instead of debugging at once.
    write ("out = in;");
    panel.save();
    panel.debug();
    EXPECT_TRUE (panel.isBuilding());
}

TEST_F (PanelActivityTest, ADebugBuildWhoseSourcesChangedMeanwhileStaysOutOfTheHost)
{
    write ("out = in * 0.25f;");
    press (Button::debug);
    ASSERT_TRUE (statusBecomes ("Compiling plugin..."));
    // Text after the closing brace of the struct breaks the source while the first build is still
    // compiling it.
    document.insertText (document.getNumCharacters(), "mistake");

    // The first build is loaded, and the one that the change calls for is under way.
    ASSERT_TRUE (test::waitUntil ([&] { return processor.plugin->isDebug() && getStatus() == "Compiling plugin..."; },
                                  std::chrono::minutes (5)));
    // The input comes back unchanged instead of as 0.25, so the debug build is loaded but not
    // heard.
    EXPECT_FLOAT_EQ (outputFor (1.0f), 1.0f);

    // Nor does it run when the second build fails.
    ASSERT_TRUE (buildEnds());
    EXPECT_EQ (getStatus(), "Compiling plugin... failed.");
    EXPECT_FLOAT_EQ (outputFor (1.0f), 1.0f);

    write ("out = in * 0.5f;");
    press (Button::debug);
    ASSERT_TRUE (statusBecomes ("Debugging..."));
    EXPECT_TRUE (test::waitUntil ([&] { return outputFor (1.0f) == 0.5f; }));
}

TEST_F (PanelActivityTest, ACrashUnderTheDebuggerUnloadsThePlugin)
{
    // Without volatile the compiler could drop the write to null, and nothing would crash.
    write ("*(volatile int*) nullptr = 1;");

    const auto audio = play();
    press (Button::debug);
    ASSERT_TRUE (statusBecomes ("Debugging exception."));
    test::saveScreenshot (panel, "panel-exception", 2.0f);

    // While a session is open the debug button ends it, here after the crash, and the plugin must
    // then be gone.
    press (Button::debug);
    ASSERT_TRUE (test::waitUntil ([&] { return ! panel.isDebugging(); }));
    EXPECT_EQ (getStatus(), "Debugging stopped with errors. Unloading plugin.");
    EXPECT_FALSE (isPluginLoaded());
}

} // namespace
} // namespace ateliq::Code
