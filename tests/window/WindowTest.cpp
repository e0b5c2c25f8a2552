/*
 * Drives a real plugin window through simulated clicks, drags, links and host behaviour, and
 * checks its size, its panels, the mini plugin it runs and the song state behind it. Tests restore
 * a state or install a build, open the window, act on it, and let ticks or waits carry the work
 * through before they look. The fixture adds helpers for corner drags, saved states and declared
 * controls, and the synth and LV2 variants reuse it with another kind of processor. Window,
 * processor and desktop scale are shared by the steps of a test, so whether a step comes before or
 * after the first tick often decides what is being tested.
 */
#include "window/WindowFixture.h"

#include "support/Daemon.h"
#include "support/Loader.h"
#include "support/Malformed.h"
#include "support/Repeatedly.h"
#include "support/Screenshot.h"

#include <xcb/xcb.h>

namespace ateliq
{
namespace
{

using Area = juce::Rectangle<int>;
using Mode = WindowLayout::Mode;

/// Counts what hosts take for a change of the song although no parameter tells them so.
struct SongChanges final : juce::AudioProcessorListener
{
    explicit SongChanges (juce::AudioProcessor& processorToHear) : processor (processorToHear)
    {
        // The processor keeps a plain pointer to this listener until the destructor removes it, so
        // the processor must outlive this object.
        processor.addListener (this);
    }

    ~SongChanges() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        // One notification can carry several kinds of change, and only the flag for state outside
        // the parameters counts. Plain parameter moves arrive at the empty override above and
        // leave the count alone.
        count += details.nonParameterStateChanged ? 1 : 0;
    }

    juce::AudioProcessor& processor;
    int count = 0;
};

/// openbox, for the tests of what a window manager does to a host's frame.
struct WindowManager
{
    const test::Daemon openbox { { "openbox" }, "/dev/null" };
    // Members are initialised in order, so openbox is started before this wait begins. wmctrl -m
    // succeeds only once a window manager answers, and tests assert this flag before they rely on
    // a frame being managed.
    const bool isRunning = test::waitUntil ([] { return test::succeeds ({ "wmctrl", "-m" }, "/dev/null"); });
};

struct WindowTest : test::WindowFixture
{
    using WindowFixture::WindowFixture;

    // The scale belongs to the desktop of the whole process, so a test that left it at 2 would
    // change the pixel sizes of the tests after it.
    ~WindowTest() override { juce::Desktop::getInstance().setGlobalScaleFactor (1.0f); }

    // Grabs the window 3 pixels inside its bottom right corner and moves by a distance, not to a
    // position. On a window of 400 by 250, dragCorner (10, 0) goes from (397, 247) to (407, 247),
    // which makes it 410 wide. The corner is read from the current bounds, so successive drags add
    // up.
    void dragCorner (int x, int y)
    {
        const auto corner = window->getLocalBounds().getBottomRight() - juce::Point (3, 3);
        drag (corner, corner.translated (x, y));
        tick();
    }

    // Takes the attributes as literal XML text and packs them as JUCE packs a plugin's saved XML,
    // so the processor reads them as it would a song. It runs on the calling thread, which lets a
    // test restore from a thread other than its own.
    void restoreState (const juce::String& attributes)
    {
        juce::MemoryBlock state;
        juce::AudioProcessor::copyXmlToBinary (*juce::parseXML ("<MYPLUGINSETTINGS " + attributes + "/>"), state);
        processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    }

    /// Has the mini plugin declare controls of the other types too.
    void declareEveryType()
    {
        using Type = Declarations::Type;
        // This is the effect's own block and not a copy, so what is added here comes after the
        // controls that it already declares.
        auto& block = effect().parameters;

        block.add (Type::button, "Trigger");
        block.add (Type::wheel, "Bend", 0, 16383, 8192);
        block.add (Type::slider, "Drive", 0, 1, 0.7f);
        block.add (Type::meter, "Level", 0, 1, 0.4f);
        // This slider and the knob below get bounds of their own, while the controls above leave
        // their place to the grid, so both kinds of placement are drawn together.
        block.add (Type::slider, "Width", 0, 100, 65)->bounds = { 185, 165, 110, 20 };
        block.add (Type::knob, "Trim", 0, 1, 0.3f)->bounds = { 330, 165, 24, 24 };
        block.groups[block.groupCount++] = { "Main", {}, 0, 2 };
        block.groups[block.groupCount++] = { "Output", {}, 5, 2 };
        // The window is told only once controls and groups are complete, so it lays them out in
        // one go.
        window->setParameters (&block);
    }

    /// Has the mini plugin declare automatic knobs after its own controls, up to that many controls in all.
    void declareControls (unsigned count)
    {
        auto& block = effect().parameters;
        // Starting again from the plugin's own controls makes the result depend on the count
        // alone, not on earlier calls. A count no larger than these adds nothing. The groups go as
        // well, since they refer to controls by number.
        block.count = test::TestEffect::mute + 1;
        block.groupCount = 0;
        // Clears the slots behind the own controls, so that nothing of an earlier declaration,
        // such as explicit bounds, is left in them. It relies on the count having been reset just
        // before.
        std::ranges::fill (std::span (block.controls).subspan (block.count), MiniPlugin::Control {});

        // A null result means that the block took no more, which ends the loop even if the count
        // was never reached.
        while (block.count < count && block.add (Declarations::Type::knob, "Knob") != nullptr)
            continue;

        window->setParameters (&block);
    }

    /// Every control and the code panel lie inside the window, and nothing lies on anything else. The labels of
    /// neighbouring controls are wider than the controls, and only they may overlap.
    void expectEverythingInViewAndApart()
    {
        struct Part
        {
            juce::String name;
            Area area;
            bool isLabel = false;
        };

        // The order of these two matters: the exemption below looks for the tabs as the first of a
        // pair and the button as the second.
        std::vector<Part> parts { { "tabs", window->tabs.getBounds() },
                                  { "Edit C++", window->editButton.getBounds() } };

        for (auto* control : window->grid.getChildren())
            if (control->isVisible())
            {
                // Labels are children of the grid like the controls they name, so the type is what
                // tells them apart.
                const auto* label = dynamic_cast<juce::Label*> (control);
                parts.push_back ({ label != nullptr ? "label " + label->getText() : "a control", control->getBounds(),
                                   label != nullptr });
            }

        // Its buttons share their edges.
        Area transportRow;

        // Button bounds are relative to the transport, so its position is added to bring them into
        // the window's coordinates. A union with an empty rectangle gives the other one, so the
        // empty start does not stretch the row to the origin.
        for (auto* button : window->transport.getChildren())
            if (button->isVisible())
                transportRow = transportRow.getUnion (button->getBounds() + window->transport.getPosition());

        parts.push_back ({ "transport", transportRow });

        if (window->codePanel.isVisible())
            parts.push_back ({ "code", window->codePanel.getBounds() });

        // There may be no keyboard at all, so the pointer is tested where the code panel is asked
        // for its visibility.
        if (window->keyboard)
            parts.push_back ({ "keyboard", window->keyboard->getBounds() });

        for (auto first = parts.begin(); first != parts.end(); ++first)
        {
            EXPECT_TRUE (window->getLocalBounds().contains (first->area))
                << first->name << " " << first->area.toString();

            // Starting behind the first part visits each pair once and compares no part with
            // itself. Rectangles that merely share an edge do not intersect, so parts may touch.
            for (auto second = std::next (first); second != parts.end(); ++second)
                if (! (first->isLabel && second->isLabel) && ! (first->name == "tabs" && second->name == "Edit C++"))
                    EXPECT_FALSE (first->area.intersects (second->area))
                        << first->name << " " << first->area.toString() << " and " << second->name << " "
                        << second->area.toString();
        }
    }

    // Takes the window through its layouts with every type of control, checks each one and saves
    // pictures of it. The edition goes into the file names, which keeps the effect's pictures
    // apart from the synth's.
    void drawLayouts (const juce::String& edition)
    {
        open();
        declareEveryType();
        click (window->transport.playButton);

        const auto look = [&] (const juce::String& name, int tab)
        {
            window->tabs.setCurrentTabIndex (tab);

            // Audio blocks and ticks alternate, so the window is checked and drawn after sound has
            // passed through the plugin and the window has had time to follow.
            for (auto round = 0; round < 20; ++round)
                runBlock(), tick();

            // Names the layout in failures that come from the shared check, whose own line numbers
            // are the same for every layout.
            SCOPED_TRACE (name);
            expectEverythingInViewAndApart();
            test::saveScreenshot (*window, "window-" + edition + "-" + name);
            test::saveScreenshot (*window, "window-" + edition + "-" + name + "-2x", 2.0f);
        };

        for (const auto& [name, width, height, tab] :
             { std::tuple ("small", 640, 360, 3), std::tuple ("vertical", 640, 650, 0),
               std::tuple ("horizontal", 1200, 500, 1) })
        {
            window->setSize (width, height);
            look (name, tab);
        }

        // Five rows of controls, which push the code panel below the smallest height that shows it.
        window->setSize (640, 310);
        tick();
        declareControls (25);
        click (window->editButton);
        look ("tall", 2);

        // Only the width changes. The height stays what the click on the edit button made it, so
        // the same tall content is now laid out sideways.
        window->setSize (1800, window->getHeight());
        // A failure here leaves only this function, before a picture is saved under the name of a
        // layout that it does not show.
        ASSERT_EQ (window->getLayout().mode, Mode::horizontal);
        look ("tall-horizontal", 0);
    }
};

TEST_F (WindowTest, ANewUserGetsToTheEditorAndBackByTheCornerAtAnyScale)
{
    // The sizes below are logical, so the same numbers must hold at both scales. Only the native
    // window grows: 400 logical pixels are 800 real ones at scale 2.
    for (const auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        juce::Desktop::getInstance().setGlobalScaleFactor (scale);
        show();
        tick();
        EXPECT_EQ (window->getLocalBounds(), Area (400, 250));
        EXPECT_EQ (window->getPeer()->getBounds().getWidth(), juce::roundToInt (400 * scale));
        EXPECT_EQ (window->tabs.getAnalyserFlags(), 0);

        // Ten pixels more than the opening size are enough to bring the analyser into view, which
        // the opening size leaves out.
        dragCorner (10, 0);
        EXPECT_EQ (window->getLocalBounds(), Area (410, 250));
        EXPECT_EQ (window->tabs.getAnalyserFlags(), AnalyserTabs::inView | AnalyserTabs::scopeTab);

        // From 410 by 250 this asks for 810 by 550, but the drag stops at 640 by 310, the largest
        // size without the code panel.
        dragCorner (400, 300);
        EXPECT_EQ (window->getLocalBounds(), Area (640, 310));

        click (window->editButton);
        tick();
        EXPECT_EQ (window->getLocalBounds(), Area (640, 650));
        EXPECT_TRUE (window->codePanel.isVisible() && window->editButton.getToggleState());

        // Makes the window 700 high with the code panel open. The loop below then closes the
        // panel, which gives 310, and opens it again, which must bring back 700 and not the 650 of
        // the first opening.
        dragCorner (0, 50);

        for (const auto height : { 310, 700 })
        {
            click (window->editButton);
            tick();
            EXPECT_EQ (window->getHeight(), height);
        }

        // The drag asks for 400, which is less than the window needs with the code panel, so the
        // panel closes and the height falls to 310.
        dragCorner (0, -300);
        EXPECT_EQ (window->getLocalBounds(), Area (640, 310));
        EXPECT_FALSE (window->codePanel.isVisible() || window->editButton.getToggleState());

        // A drag that stopped at the largest size without the code panel goes on, the next time, to the editor.
        dragCorner (300, 200);
        EXPECT_EQ (window->getLocalBounds(), Area (940, 510));
        EXPECT_TRUE (window->codePanel.isVisible() && window->editButton.getToggleState());
    }
}

TEST_F (WindowTest, ADragFromASizeThatAHostGaveForAMomentGoesFromTheSizeThatTheCornerAllows)
{
    show();
    tick();
    dragCorner (400, 300);

    // As a host that hands the window its old height again, with the code panel, just before the drag.
    window->setSize (640, 650);
    // No tick comes between the host's size and the drag. The result counts from 640 by 310: 640 -
    // 140 is 500 and 310 - 30 is 280. Counted from the host's 650, the height would have been 620.
    dragCorner (-140, -30);
    EXPECT_EQ (window->getLocalBounds(), Area (500, 280));
    EXPECT_FALSE (window->codePanel.isVisible());
}

TEST_F (WindowTest, ShowsTheCodePanelBelowATallGridWithinTheLargestSize)
{
    open();
    declareControls (25);
    EXPECT_EQ (window->getLocalBounds(), Area (640, 310));

    // Five rows of controls end at 570, and the code panel starts 80 below them.
    for (const auto height : { 760, 310, 760, 310, 760 })
    {
        click (window->editButton);
        tick();
        EXPECT_EQ (window->getHeight(), height);
    }

    // The panel starts at 570 + 80 = 650 and is 105 high, which leaves 5 of the 760 below it.
    EXPECT_EQ (window->codePanel.getBounds(), Area (4, 650, 631, 105));

    // A build or another project brings more rows, or fewer.
    for (const auto& [count, height] : { std::pair (35u, 990), { 3u, 990 }, { 128u, 2160 } })
    {
        declareControls (count);
        EXPECT_EQ (window->getHeight(), height) << count;
    }

    // A link opens the window with the code panel, to a mini plugin with seven rows of controls.
    test::installPlugin ("MyEffect", "tall");
    show();
    // The link arrives before the first tick, so it takes part in the choice of the opening size,
    // which must already allow for the seven rows.
    window->handleURL ("brumo://localhost:9/page");
    tick();
    EXPECT_EQ (window->grid.getDeclarations().controls.size(), 35u);
    EXPECT_EQ (window->getLocalBounds(), Area (640, 990));
}

TEST_F (WindowTest, ClosingUnloadsButTheProjectAndItsValuesComeBack)
{
    test::installPlugin ("Twin");

    // Both projects have the same name, so the folder is checked after reopening to tell which of
    // them came back.
    for (const auto* path : { "a/Twin", "b/Twin" })
        writeProject (path);

    open();
    choose (window->settings.projectList, "Twin");
    processor.setParameter (0, 0.12345f);
    tick();

    // Destroys the window while the processor lives on, so the processor alone carries the project
    // and the value over to the next window.
    window.reset();
    EXPECT_FALSE (processor.plugin->isLoaded());

    open();
    EXPECT_EQ (window->project.folder, GetSourceFolder().getChildFile ("a"));
    EXPECT_EQ (processor.getLibrary()->name, "Twin");
    EXPECT_FLOAT_EQ (processor.getParameter (0), 0.12345f);
}

TEST_F (WindowTest, WhateverTheUserChangesMarksTheSongChangedButOpeningDoesNot)
{
    writeProject ("Echo");
    test::installPlugin ("Echo");
    // The state is restored before the listener exists, so the count starts at zero and covers
    // only what opening and editing do.
    restoreState (R"(plugin="Echo" Gain="0.4" Mode="0.5")");

    SongChanges changes (processor);
    open();
    tick();
    ASSERT_EQ (processor.getLibrary()->name, "Echo");
    EXPECT_EQ (changes.count, 0) << "on opening";

    // The order matters: the first edits use Echo's controls and presets, and the last one leaves
    // Echo for another project.
    const std::pair<const char*, std::function<void()>> edits[] {
        { "a knob",
          [this] {
              // Start and end are the same point, so this is a press and release without movement,
              // and even that has to mark the song.
              drag ({ 50, 52 }, { 50, 52 });
          } },
        { "a menu", [this] { choose (dynamic_cast<juce::ComboBox&> (*window->grid.getWidget (1)), "Swapped"); } },
        { "a toggle", [this] { click (*window->grid.getWidget (2)); } },
        { "a preset", [this] { choose (window->settings.presetList, "Loud"); } },
        { "the initial values", [this] { choose (window->settings.presetList, "Default"); } },
        { "another project", [this] { choose (window->settings.projectList, "MyEffect"); } },
    };

    for (const auto& [what, edit] : edits)
    {
        const auto before = changes.count;
        edit();
        // Asks for more than before and not for exactly one more, since an edit may notify the
        // host several times.
        EXPECT_GT (changes.count, before) << what;
    }
}

TEST_F (WindowTest, AWindowThatIsOnlyMeasuredLeavesTheMiniPluginRunning)
{
    restoreState (R"(plugin="MyEffect" uiWidth="2147483647" uiHeight="-5")");
    // The window is a temporary that is never shown and dies with this statement. The saved width
    // is far too large and the height negative, and they end up as 640 and 250.
    EXPECT_EQ (PluginAudioProcessorEditor (processor).getLocalBounds(), Area (640, 250));

    // Lets messages left by the short-lived window arrive first, so that an unload which was
    // merely postponed would be noticed.
    test::deliverMessages();
    EXPECT_TRUE (processor.plugin->isLoaded());
}

TEST_F (WindowTest, OpeningFollowsTheSavedNameAndNeverOverwritesIt)
{
    writeProject ("A folder/First");
    test::installPlugin ("Saved");

    show();
    // The song arrives after the window is shown but before its first tick, so the window must not
    // have settled on the First project by then.
    restoreState (R"(plugin="Saved" Gain="0.75")");
    tick();
    EXPECT_EQ (processor.getLibrary()->name, "Saved");
    EXPECT_EQ (processor.getParameter (0), 0.75f);
    EXPECT_FALSE (window->startPage.isVisible());

    restoreState (R"(plugin="NotOnThisMachine")");
    open();
    tick();
    EXPECT_EQ (processor.getPluginName(), "NotOnThisMachine");
    // An id of 0 is a combo box's way of saying that nothing is selected. The missing name stays
    // in the processor, so saving the song again would not lose it.
    EXPECT_EQ (window->settings.projectList.getSelectedId(), 0);
    EXPECT_TRUE (window->startPage.isVisible());
}

TEST_F (WindowTest, ASongWhoseEffectCrashedItsLastLoadOpensWithoutItUntilTheUserAsksForIt)
{
    writeProject ("Echo");

    // And then it is mended by hand, which nobody here can know until they try.
    const auto crashWhileLoading = []
    {
        test::installPlugin ("Echo", "createCrashes");
        // The round before has left Echo marked as crashed, and the mark must go for the loader to
        // try it again. It is not cleared after the working build is installed, so the window
        // still finds Echo marked although it would load.
        Library::forgiveCrash ("Echo");
        EXPECT_EQ (test::Loader ("Echo").outcome(), test::Loader::Outcome::died);
        test::installPlugin ("Echo");
    };

    const std::function<void()> asks[] {
        [this]
        {
            // triggerClick only posts a message, so the click takes effect when the messages are
            // delivered. With nothing loaded, the button with this id loads the plugin.
            window->codePanel.getButtons()[Code::ButtonRow::Id::unload].triggerClick();
            test::deliverMessages();
        },
        [this]
        {
            choose (window->settings.projectList, "MyEffect");
            choose (window->settings.projectList, "Echo");
        },
    };

    const juce::String note = "NB: Echo crashed on loading. Build, or Load to retry.";

    for (const auto& ask : asks)
    {
        crashWhileLoading();
        restoreState (R"(plugin="Echo")");
        show();
        auto& console = window->codePanel.getConsole();
        // The comma makes every poll tick the window first, without which the status would not
        // move on.
        ASSERT_TRUE (test::waitUntil ([&] { return tick(), status() == note; }));
        EXPECT_FALSE (processor.plugin->isLoaded());
        EXPECT_TRUE (window->codePanel.isVisible()) << "with the note";
        EXPECT_EQ (window->project.name, "Echo");

        // The status bar's message goes, and the console keeps the note in view.
        ASSERT_TRUE (test::waitUntil ([&] { return tick(), status() != note; }));
        EXPECT_THAT (console.output.getText().toStdString(), testing::HasSubstr (note.toStdString()));
        EXPECT_EQ (window->codePanel.getTabs().getCurrentContentComponent(), &console);

        ask();
        EXPECT_TRUE (processor.plugin->isLoaded());
        EXPECT_EQ (processor.getLibrary()->name, "Echo");
        EXPECT_THAT (console.output.getText().toStdString(), testing::Not (testing::HasSubstr ("NB: ")));
    }
}

TEST_F (WindowTest, OpeningGoesOnWithTheRunningMiniPluginUnlessANewerBuildIsInstalled)
{
    // A mark on the effect object, which a reload would replace.
    const auto mark = [this] { effect().createdAtRate = -1.0f; };
    const auto isStillMarked = [this] { return processor.plugin->isLoaded() && effect().createdAtRate == -1.0f; };
    std::atomic<bool> heardDry = false;
    mark();

    {
        // The input is 1, so a first sample of exactly 1 means that a block came through
        // unprocessed. Audio runs during the whole opening and ends with this scope, before the
        // result is read.
        const auto audio = test::repeatedly ([&] { heardDry = heardDry || runBlock (1.0f).getSample (0, 0) == 1.0f; });
        open();
    }

    EXPECT_FALSE (heardDry);
    EXPECT_TRUE (isStillMarked());
    EXPECT_EQ (window->settings.projectList.getText(), "MyEffect");
    EXPECT_EQ (window->grid.getDeclarations().controls.size(), 3u);
    EXPECT_FALSE (window->startPage.isVisible());

    // Another instance has built it meanwhile.
    window.reset();
    // Closing the window has unloaded the plugin, so it is loaded and marked again before the
    // other build goes in. The order leaves the older build running while a newer one is
    // installed, and only then may opening reload it.
    processor.loadMiniPlugin ("MyEffect", true);
    mark();
    test::installPlugin ("MyEffect", "louder");
    open();
    EXPECT_FALSE (isStillMarked());
    EXPECT_EQ (effect().parameters.controls[0].initial, 1.5f);
}

TEST_F (WindowTest, ASongRestoredWhileTheWindowIsOpenBringsItsOwnProject)
{
    test::installPlugin ("Saved");
    open();

    // Some hosts restore on a thread of their own.
    std::thread ([this] { restoreState (R"(plugin="Saved" Gain="0.75")"); }).join();
    tick();
    EXPECT_EQ (processor.getLibrary()->name, "Saved");
    EXPECT_EQ (processor.getParameter (0), 0.75f);
    EXPECT_EQ (window->settings.projectList.getText(), "Saved");

    restoreState (R"(plugin="NotOnThisMachine")");
    tick();
    EXPECT_FALSE (processor.plugin->isLoaded());
    EXPECT_EQ (window->settings.projectList.getSelectedId(), 0);
    EXPECT_TRUE (window->startPage.isVisible());

    // A project that has not been built runs nothing, and the song's is opened all the same.
    choose (window->settings.projectList, "Echo");
    restoreState (R"(plugin="Saved")");
    tick();
    EXPECT_EQ (processor.getLibrary()->name, "Saved");
    EXPECT_EQ (window->settings.projectList.getText(), "Saved");
}

TEST_F (WindowTest, ShowsWhatRunsWhenAHostThreadStopsTheEffectForASongWhileItOpens)
{
    using Clock = std::chrono::steady_clock;
    test::installPlugin ("Echo");
    juce::MemoryBlock song;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (R"(<MYPLUGINSETTINGS plugin="MyEffect"/>)"), song);

    const auto timeToOpen = [this]
    {
        const auto start = Clock::now();
        const PluginAudioProcessorEditor measured (processor);
        // The time is taken while the window still exists, so its destruction is not part of the
        // result.
        return Clock::now() - start;
    };

    // The first window also makes what every window shares.
    timeToOpen();
    const auto opening = timeToOpen();

    // The song comes at every moment from before the window's first look at the effect to after it is attached.
    constexpr auto rounds = 16;

    for (auto round = 0; round < rounds; ++round)
    {
        // Each round starts with Echo running again, because the song of the round before may have
        // stopped it.
        processor.loadMiniPlugin ("Echo", true);

        // The delay runs from 0 in round 0 through the full opening time in round 12 to 1.25 times
        // that in round 15, so the last rounds restore after the window has opened.
        std::thread restorer (
            [&, delay = opening * round / (rounds - 4)]
            {
                std::this_thread::sleep_for (delay);
                processor.setStateInformation (song.getData(), static_cast<int> (song.getSize()));
            });

        const PluginAudioProcessorEditor opened (processor);
        restorer.join();

        // "Default" and Echo's two presets, or "Default" alone.
        const auto isRunning = processor.plugin->isLoaded();
        EXPECT_EQ (opened.settings.presetList.getNumItems(), isRunning ? 3 : 1) << "round " << round;
        EXPECT_EQ (opened.startPage.isVisible(), ! isRunning) << "round " << round;
    }

    test::deliverMessages();
}

TEST_F (WindowTest, ABuildIsHeardAndKeepsWhatWasTypedMeanwhile)
{
    open();
    auto& document = window->project.sources[2].document;

    document.replaceAllContent (document.getAllContent().replace ("in * gain", "in * gain * 3"));
    window->codePanel.rebuild();
    // Linking comes after compiling, so text typed from here on cannot be part of this build and
    // must survive its end.
    ASSERT_TRUE (test::waitUntil ([this] { return status().startsWith ("Linking"); }));

    document.insertText (0, "// typed meanwhile\n");
    ASSERT_TRUE (test::waitUntil ([this] { return ! window->codePanel.isBuilding(); }));

    // An input of 0.1 at a gain of 0.5, times the 3 just typed in, gives 0.15. Without the edit it
    // would be 0.05.
    EXPECT_NEAR (runBlock (0.1f).getSample (0, blockSize - 1), 0.15f, 0.001f);
    EXPECT_TRUE (document.getAllContent().startsWith ("// typed meanwhile"));
    // The project's source declares a single control, unlike the installed build with its three,
    // so the grid has followed the new build.
    EXPECT_EQ (window->grid.getDeclarations().controls.size(), 1u);
}

TEST_F (WindowTest, TheProjectListIsUpToDateAfterABuild)
{
    restoreState (R"(plugin="NotOnThisMachine")");
    open();
    // Installed after the window has filled its list, so the entry can only be chosen below if the
    // build refreshed the list.
    test::installPlugin ("FromElsewhere");

    window->codePanel.rebuild();
    ASSERT_TRUE (test::waitUntil ([this] { return ! window->codePanel.isBuilding(); }));

    EXPECT_EQ (window->settings.projectList.getText(), "MyEffect");
    choose (window->settings.projectList, "FromElsewhere");
}

TEST_F (WindowTest, CanBeClosedAtAnyMomentWhileAudioRuns)
{
    const auto audio = test::repeatedly ([this] { runBlock (0.5f); });

    // Each round lets one more tick pass after the build has started, from none to five, so the
    // window closes at a different stage each time.
    for (auto ticks = 0; ticks < 6; ++ticks)
    {
        GetProjectFolder().getChildFile ("include").deleteRecursively(); // Work for the "Initialise" thread
        show();
        tick();
        window->setSize (640, 650);
        window->tabs.setCurrentTabIndex (ticks % 3);
        window->codePanel.rebuild();

        for (auto count = 0; count < ticks; ++count)
            tick();

        window.reset();
        test::deliverMessages();
        // The folder was deleted at the start of the round, so closing early must not have left
        // the work of restoring it undone.
        EXPECT_TRUE (GetProjectFolder().getChildFile ("include/brumo.h").exists());
    }
}

TEST_F (WindowTest, ALinkOpensTheHelpViewAndDecidesTheOpeningSize)
{
    for (const auto& [link, size] :
         { std::pair ("localhost:9/page", Area (640, 800)), std::pair ("localhost:9/page?maximise=1", Area (400, 650)),
           std::pair ("localhost:9/x?next=brumo://localhost:9/y", Area (640, 800)) })
    {
        show();
        window->handleURL (juce::String ("brumo://") + link);
        tick();

        EXPECT_EQ (window->codePanel.getHelp().getURL(), std::string ("https://") + link);
        EXPECT_TRUE (window->codePanel.getHelp().isShowing());
        EXPECT_EQ (window->getLocalBounds(), size);
    }

    window->showCode (false, false);
    EXPECT_FALSE (window->codePanel.getHelp().isVisible());
}

TEST_F (WindowTest, TakesLinksFromTheDesktopForAsLongAsItIsOpen)
{
    show();
    ASSERT_TRUE (platform::sendLink ("brumo://localhost:9/from-the-desktop"));
    ASSERT_TRUE (test::waitUntil ([this] { return window->codePanel.getHelp().isShowing(); }));
    EXPECT_EQ (window->codePanel.getHelp().getURL(), "https://localhost:9/from-the-desktop");

    window.reset();
    // The result tells whether a window took the link, so the same call that succeeded above must
    // fail once the window is gone.
    EXPECT_FALSE (platform::sendLink ("brumo://localhost:9/after-closing"));
}

TEST_F (WindowTest, TakesOneDroppedPictureAsTheBackground)
{
    const auto picture = GetProjectFolder().getChildFile ("picture.png");
    // The content is no real picture. The name alone is enough for the drop to open the tab.
    picture.replaceWithText ("bytes");
    open();

    EXPECT_FALSE (window->isInterestedInFileDrag ({ "/a.png", "/b.png" }));
    EXPECT_FALSE (window->isInterestedInFileDrag ({ "/a.jpg" }));

    for (const auto& form : test::malformedForms)
    {
        // The name ends in .png, so only its malformed bytes can be the reason for turning it
        // down. The length is passed along, so the text is not cut at a zero byte.
        const auto name = "/" + form.bytes + test::longTail + ".png";
        EXPECT_FALSE (window->isInterestedInFileDrag ({ juce::String::fromUTF8 (name.data(), std::ssize (name)) }))
            << form.form;
    }

    window->filesDropped ({ picture.getFullPathName() }, 0, 0);
    EXPECT_GE (window->codePanel.getTabs().indexOfTab ("Background"), 0);
}

TEST_F (WindowTest, FollowsTheHostsWindowIntoFullScreenAndBack)
{
    const WindowManager windowManager;
    ASSERT_TRUE (windowManager.isRunning);

    // The host has a bar of its own above us.
    juce::Component host;
    host.setBounds (50, 50, 700, 400);
    host.addToDesktop (juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowIsResizable);
    host.setVisible (true);

    window = std::make_unique<PluginAudioProcessorEditor> (processor);
    // Leaves the top 30 pixels of the host to its bar, and these are what the window lacks in full
    // screen: 1170 + 30 = 1200.
    window->setTopLeftPosition (0, 30);
    window->addToDesktop (0, host.getWindowHandle());
    window->setVisible (true);
    tick();
    window->setSize (640, 310);
    tick();
    declareEveryType();

    // With -i, wmctrl takes the window by its number instead of by its title.
    const auto id = std::to_string (reinterpret_cast<std::uintptr_t> (host.getWindowHandle()));

    const auto becomes = [&] (const std::string& change, Area size)
    {
        return test::waitUntil (
            [&] {
                // The request is repeated on every poll. That works because add and remove say
                // what the state should be, where a toggle would flip it back and forth.
                return test::succeeds ({ "wmctrl", "-ir", id, "-b", change }, "/dev/null")
                       && window->getLocalBounds() == size;
            });
    };

    EXPECT_TRUE (becomes ("add,fullscreen", { 1920, 1170 }));
    EXPECT_EQ (window->getLayout().mode, Mode::fullScreen);
    EXPECT_TRUE (window->codePanel.isVisible());
    test::saveScreenshot (*window, "window-effect-full-screen");

    EXPECT_TRUE (becomes ("remove,fullscreen", { 640, 310 }));
    EXPECT_FALSE (window->isFullScreen() || window->codePanel.isVisible());
    // The window lives in the fixture and would outlast the local host component, inside whose
    // native window it lies, so it is closed first.
    window.reset();
}

/// Makes the next processor believe that it is in an LV2 host.
struct AsAnLV2Plugin
{
    // JUCE reads this setting in the constructor of the next processor, so it has to be made
    // before the fixture creates one.
    AsAnLV2Plugin() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_LV2); }
    ~AsAnLV2Plugin() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined); }
};

// Bases are constructed in the order written, so the LV2 setting is in place before WindowTest
// makes its processor. Swapped, the processor would not take itself for an LV2 plugin.
struct LV2WindowTest : private AsAnLV2Plugin, WindowTest
{
    /// Holds the window as JUCE's LV2 wrapper does: in a native window of its own inside the host's, which takes the
    /// window's size only after the window has taken it.
    struct Wrapper final : juce::Component, private juce::ComponentListener
    {
        Wrapper (juce::Component& windowToHold, void* hostWindow) : window (windowToHold)
        {
            addAndMakeVisible (window);
            setSize (window.getWidth(), window.getHeight());
            addToDesktop (0, hostWindow);
            setVisible (true);
            // Listening starts last, so that setting up the sizes does not call back into the
            // wrapper. The window must outlive the wrapper, which refers to it until the end.
            window.addComponentListener (this);
        }

        ~Wrapper() override { window.removeComponentListener (this); }

        // Wrapper and window pass their sizes to each other. The exchange ends because JUCE
        // reports no resize when the size stays the same.
        void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
        {
            if (wasResized)
                setSize (window.getWidth(), window.getHeight());
        }

        /// The host sizes this native window, and the window takes that size.
        void resized() override { window.setSize (getWidth(), getHeight()); }

        juce::Component& window;
    };

    /// A host's frame that merely holds what it is given, with no bars of its own.
    struct Frame final : juce::Component
    {
        Frame()
        {
            setBounds (50, 50, 400, 250);
            addToDesktop (juce::ComponentPeer::windowIsResizable);
            setVisible (true);
        }
    };
};

TEST_F (LV2WindowTest, TheHostsFrameFollowsADragThatComesBeforeTheFirstTick)
{
    const WindowManager windowManager;
    ASSERT_TRUE (windowManager.isRunning);

    const Frame frame;

    window = std::make_unique<PluginAudioProcessorEditor> (processor);
    Wrapper wrapper (*window, frame.getWindowHandle());
    const auto corner = [this] { return window->getLocalBounds().getBottomRight() - juce::Point (3, 3); };

    // The user sees the window once the window manager has taken the frame, and the host may be slow to let it tick.
    // JUCE takes the frame, which is one of its own windows here, to lie in front of ours once it has been activated.
    ASSERT_TRUE (test::waitUntil (
        [&]
        {
            // No tick happens in this wait, as the test is about drags that come before the first
            // one. The wrapper is raised on every poll until the corner can be hit.
            wrapper.toFront (false);
            return platform::HostFrame (window->getWindowHandle()).getRoom()
                   && wrapper.getPeer()->contains (wrapper.getLocalPoint (window.get(), corner()), true);
        }));

    // From 400 by 250 this would reach 700 by 350 but stops at 640 by 310, and the second drag
    // takes it from there to 500 by 280. The corner is computed anew for each, since the first
    // drag moves it.
    drag (corner(), corner() + juce::Point (300, 100));
    drag (corner(), corner() - juce::Point (140, 30));
    ASSERT_EQ (window->getLocalBounds(), Area (500, 280));

    // A second view of the host's frame, separate from the window's own, so the test sees what the
    // frame has really become.
    platform::HostFrame seen (window->getWindowHandle());
    EXPECT_TRUE (test::waitUntil ([&] { return tick(), seen.getRoom() == juce::Point (500, 280); }))
        << seen.getRoom().value_or (juce::Point (0, 0)).toString();
    EXPECT_EQ (window->getLocalBounds(), Area (500, 280));
}

TEST_F (LV2WindowTest, KeepsTheSizeThatTheHostsFrameIsDraggedTo)
{
    const WindowManager windowManager;
    ASSERT_TRUE (windowManager.isRunning);

    const Frame frame;

    window = std::make_unique<PluginAudioProcessorEditor> (processor);
    Wrapper wrapper (*window, frame.getWindowHandle());
    ASSERT_TRUE (test::waitUntil (
        [&] { return tick(), platform::HostFrame (window->getWindowHandle()).getRoom().has_value(); }));

    // Had the window asked for more, a host that takes that as the least size of its frame could not shrink again.
    for (const auto& [size, showsCode] : { std::pair (Area (700, 450), true), std::pair (Area (400, 250), false) })
    {
        // Sizes the native window as the host would, and the wrapper hands the size on to the
        // window. The larger size comes first, so the second step shows that the frame can still
        // shrink after the code panel was open.
        wrapper.setSize (size.getWidth(), size.getHeight());

        EXPECT_TRUE (
            test::waitUntil ([&, shows = showsCode] { return tick(), window->codePanel.isVisible() == shows; }))
            << size.toString();
        EXPECT_EQ (window->getLocalBounds(), size);
    }
}

/// A host's own connection to the server, on which it claims the keys with the time of the click that the window
/// manager told it of.
struct FocusingHost
{
    FocusingHost()
    {
        const std::uint32_t changes = XCB_EVENT_MASK_PROPERTY_CHANGE;
        const auto root = xcb_setup_roots_iterator (xcb_get_setup (x.get())).data->root;
        // An input-only window that is never shown. It exists to receive the property events from
        // which the time is read.
        xcb_create_window (x.get(), XCB_COPY_FROM_PARENT, clock, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                           XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &changes);
    }

    /// The server's clock, as an event stamps it.
    xcb_timestamp_t now()
    {
        // Appending nothing leaves the property as it is, yet the server still reports a change,
        // stamped with its time.
        xcb_change_property (x.get(), XCB_PROP_MODE_APPEND, clock, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush (x.get());

        // xcb hands out events that the caller must free. A null event means that the connection
        // has failed, and the loop then ends with XCB_CURRENT_TIME instead of waiting forever. The
        // mask drops the bit that marks events sent by other clients.
        while (const auto event =
                   std::unique_ptr<xcb_generic_event_t, void (*) (void*)> (xcb_wait_for_event (x.get()), std::free))
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
                return reinterpret_cast<xcb_property_notify_event_t*> (event.get())->time;

        return XCB_CURRENT_TIME;
    }

    // The request may stay in xcb's buffer. The question in isFocused pushes it out, and since the
    // server handles one connection's requests in order, the answer already reflects it.
    void focus (void* window, xcb_timestamp_t time)
    {
        xcb_set_input_focus (x.get(), XCB_INPUT_FOCUS_PARENT, toId (window), time);
    }

    bool isFocused (void* window)
    {
        const auto reply = std::unique_ptr<xcb_get_input_focus_reply_t, void (*) (void*)> (
            xcb_get_input_focus_reply (x.get(), xcb_get_input_focus (x.get()), nullptr), std::free);
        return reply != nullptr && reply->focus == toId (window);
    }

    // On X11, JUCE hands out the window's number in the form of a pointer, so it is converted back
    // by value and never dereferenced.
    static xcb_window_t toId (void* window)
    {
        return static_cast<xcb_window_t> (reinterpret_cast<std::uintptr_t> (window));
    }

    // Must stay above the clock, whose id is generated from this connection.
    std::unique_ptr<xcb_connection_t, void (*) (xcb_connection_t*)> x { xcb_connect (nullptr, nullptr),
                                                                        xcb_disconnect };
    const xcb_window_t clock = xcb_generate_id (x.get());
};

TEST_F (WindowTest, KeepsTheKeysFromAHostThatTakesThemForTheSameClick)
{
    juce::Component frame;
    frame.setBounds (50, 50, 700, 400);
    frame.addToDesktop (0);
    frame.setVisible (true);

    // Our native window lies inside the frame's, and goes first.
    const juce::ScopeGuard closeFirst { [this] { window.reset(); } };
    window = std::make_unique<PluginAudioProcessorEditor> (processor);
    window->addToDesktop (0, frame.getWindowHandle());
    window->setVisible (true);
    tick();

    // The host's claim may fall in the very millisecond of ours.
    FocusingHost host;

    // Whether both claims fall in the same millisecond is a matter of chance, so several clicks
    // are tried.
    for (int click = 0; click < 10; ++click)
    {
        // Since an earlier click, our window has had the keys.
        ASSERT_TRUE (test::waitUntil (
            [&]
            {
                host.focus (window->getWindowHandle(), XCB_CURRENT_TIME);
                return host.isFocused (window->getWindowHandle());
            }));

        // Taken before the click, so the host's claim is no later than ours. The server ignores a
        // claim only if it is older than the last change of focus, so one with an equal time would
        // still win, and our window has to guard against that.
        const auto clickTime = host.now();
        drag ({ 100, 100 }, { 100, 100 });
        host.focus (frame.getWindowHandle(), clickTime);
        EXPECT_TRUE (host.isFocused (window->getWindowHandle())) << "Click " << click;
    }
}

TEST (HostFrame, AWindowThatIsGoneMerelyHasNoFrame)
{
    platform::HostFrame frame (reinterpret_cast<void*> (0x7654321));
    frame.setRoom ({ 640, 310 });
    // With the first two answers false, all three calls are made. They must come back without a
    // frame instead of ending the process on an error from the server.
    EXPECT_FALSE (frame.pollFullScreen() || frame.isActive() || frame.getRoom());
}

TEST_F (WindowTest, DrawsEveryTypeOfControlInEachLayout)
{
    drawLayouts ("effect");
}

struct SynthWindowTest : WindowTest
{
    // Calls a constructor that WindowTest inherits from the fixture, so every helper and the
    // drawing above work on a synth unchanged.
    SynthWindowTest() : WindowTest (IPlugin::Type::synth) {}
};

TEST_F (SynthWindowTest, DrawsEveryTypeOfControlInEachLayout)
{
    drawLayouts ("synth");
}

TEST_F (SynthWindowTest, TheKeyboardTakesTheFocusButNotFromTheEditor)
{
    open();
    window->showCode (true, false);
    // The focus is asked for on every poll, since the native window may not be able to take it at
    // once. Here a child with the focus counts too, whereas the keyboard below must have it
    // itself.
    ASSERT_TRUE (test::waitUntil ([this] { return window->grabKeyboardFocus(), window->hasKeyboardFocus (true); }));

    click (window->transport.stopButton);
    EXPECT_TRUE (window->keyboard->hasKeyboardFocus (false));

    window->codePanel.getTabs().setCurrentTabIndex (0);
    // Puts the focus into the editor first. Choosing from a list would otherwise be free to pass
    // it to the keyboard, as the stop button just did.
    click (window->codePanel);
    choose (window->settings.optimisationList, "Full");
    EXPECT_TRUE (window->codePanel.hasKeyboardFocus (true));
}

} // namespace
} // namespace ateliq
