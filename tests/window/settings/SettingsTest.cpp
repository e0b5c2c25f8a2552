/*
 * Drives the settings through a real window: tests choose from its lists, click its buttons and
 * answer its dialogs, then compare the status line, the open project, the code tabs and the files
 * on disk. The two tests at the top need no window and check a tree-shaped list and a load meter
 * alone. What a test installs, writes or deletes on disk comes before open, because the window
 * lists the projects as it opens.
 */
#include "window/WindowFixture.h"

#include "support/Menus.h"
#include "support/Screenshot.h"

namespace ateliq
{
namespace
{

using testing::ElementsAre;

TEST (TreeComboBox, NestsEachFolderWhereItsPathSays)
{
    const juce::StringArray paths { "a/b/y", "a/x", "b", "b/z" };
    TreeComboBox list;

    for (auto index = 0; index < paths.size(); ++index)
        list.addItem (paths[index], index + 1);

    // The item "b" and the folder "b" that holds "z" are separate rows, so a name may be both.
    EXPECT_THAT (test::rowsOf (*list.getRootMenu()), ElementsAre ("a", "b", "b"));

    // Ids start at 1, as 0 means no selection in a JUCE combo box. The loop goes one step past
    // both ends, where StringArray gives an empty string, so unknown ids must have an empty path.
    for (auto id = 0; id <= paths.size() + 1; ++id)
        EXPECT_EQ (list.getItemPath (id), paths[id - 1]);
}

TEST (CPUMeter, ShowsTheShareOfABlocksTime)
{
    CPUMeter meter;

    // A block of 480 samples at 48000 Hz lasts 10 ms, so 1.2345 ms is 12.3% of it. 11 ms would be
    // 110% and is held at 100%, and a block size or rate of zero gives 0% rather than a division
    // by zero.
    for (const auto& [milliseconds, blockSize, rate, text] :
         { std::tuple (1.2345, 480, 48000.0, "12.3%"), std::tuple (11.0, 480, 48000.0, "100.0%"),
           std::tuple (1.0, 0, 48000.0, "0.0%"), std::tuple (1.0, 480, 0.0, "0.0%") })
    {
        meter.showLoad (milliseconds, blockSize, rate);
        EXPECT_EQ (meter.getTextFromValue (meter.getValue()), text);
    }
}

struct SettingsTest : test::WindowFixture
{
    void open()
    {
        WindowFixture::open();
        window->tabs.setCurrentTabIndex (3);
    }

    Settings& settings() { return window->settings; }
    // With nothing selected the id is 0, for which the list gives an empty path.
    juce::String selectedPath() { return settings().projectList.getItemPath (settings().projectList.getSelectedId()); }
};

TEST_F (SettingsTest, ChoosingAProjectLoadsWhatThereIsOfIt)
{
    test::installPlugin ("Orphan");
    test::installPlugin ("Ancient", "tooOld");
    writeProject ("Ancient");
    open();

    // Orphan is installed without a source, Compressor has a source but is not installed, and
    // Ancient has both, though its installed build is too old to load.
    const struct
    {
        const char *name, *status;
        bool loaded, editable;
    } cases[] { { "Orphan", "NB: No source available.", true, false },
                { "Compressor", "NB: No plugin loaded.", false, true },
                { "Ancient", "Incompatible/outdated plugin version; rebuild to update.", false, true } };

    // The order counts: Orphan is loaded first, so the missing widget in the next case also shows
    // that choosing a project unloads the one before.
    for (const auto& each : cases)
    {
        SCOPED_TRACE (each.name);
        choose (settings().projectList, each.name);
        window->codePanel.update();

        EXPECT_EQ (status(), each.status);
        EXPECT_EQ (window->project.name, each.name);
        EXPECT_EQ (window->grid.getWidget (0) != nullptr, each.loaded);
        EXPECT_EQ (window->codePanel.isEnabled(), each.editable);
        EXPECT_EQ (settings().languageList.getText() == "C++", window->project.name == "Compressor");
    }
}

TEST_F (SettingsTest, ExamplesThatTheRefreshBringsAreListedAndOpened)
{
    // With the sources gone, the list can have Tremolo only from the examples that opening the
    // window brings back. The processor knows the effect by its bare name, and the list must still
    // find it in its folder.
    GetSourceFolder().deleteRecursively();
    processor.loadMiniPlugin ("Tremolo", true);
    open();

    EXPECT_EQ (selectedPath(), "Modulation/Tremolo");
    EXPECT_EQ (window->codePanel.getTabs().indexOfTab ("Tremolo.k"), 0);
}

TEST_F (SettingsTest, ARefreshThatFindsTheSameProjectsLeavesTheOpenListAlone)
{
    open();
    auto& list = settings().projectList;
    juce::StringArray paths;

    for (auto id = 1; id <= list.getNumItems(); ++id)
        paths.add (list.getItemPath (id));

    click (list);
    // A JUCE combo box counts as active from the click but opens its menu by a later message, so
    // the messages are delivered first and both signs are checked.
    test::deliverMessages();
    ASSERT_TRUE (list.isPopupActive() && test::openMenuWindow() != nullptr);

    settings().updatePluginList (paths);
    EXPECT_TRUE (list.isPopupActive() && test::openMenuWindow() != nullptr);

    // Its ids would stand for other projects now.
    paths.insert (0, "Amp");
    settings().updatePluginList (paths);
    EXPECT_FALSE (list.isPopupActive());
    EXPECT_EQ (list.getItemPath (1), "Amp");
    EXPECT_EQ (list.getNumItems(), paths.size());
}

TEST_F (SettingsTest, PresetsSetTheControlsAndCanBeCopied)
{
    // Clicks the copy button and returns what it put on the clipboard.
    const auto copied = [this]
    {
        click (settings().copyButton);
        return juce::SystemClipboard::getTextFromClipboard();
    };

    open();
    EXPECT_THAT (test::rowsOf (*settings().presetList.getRootMenu()), ElementsAre ("Default", "Quiet", "Loud"));

    choose (settings().presetList, "Loud");
    processor.setParameter (2, 0.5f);
    // The copy holds the controls as they stand, with the change made after the preset was chosen.
    // The first value is written with three decimals and the others as whole numbers.
    EXPECT_EQ (copied(), R"({ "Copied Preset", { 2.000, 1, 1 } },)");

    // A reload refills the list without choosing anything.
    window->loadMiniPlugin ("MyEffect", true);
    tick();
    // The name "Loud" stays visible as the text for no selection, and the first parameter keeps
    // its 2.0, so the reload has not gone back to the defaults.
    EXPECT_EQ (settings().presetList.getSelectedId(), 0);
    EXPECT_EQ (settings().presetList.getTextWhenNothingSelected(), "Loud");
    EXPECT_EQ (processor.getParameter (0, false), 2.0f);

    choose (settings().presetList, "Default");
    EXPECT_EQ (copied(), R"({ "Copied Preset", { 0.500, 0, 0 } },)");

    window->unloadMiniPlugin();
    EXPECT_EQ (copied(), R"({ "Copied Preset", {  } },)");
}

TEST_F (SettingsTest, ANewProjectIsListedAndOpenedUnlessAnotherHasItsName)
{
    // Counts files in all subfolders, so that a refused project which still left a file behind
    // would be noticed.
    const auto countSources = [] { return GetSourceFolder().findChildFiles (juce::File::findFiles, true).size(); };

    // Effects are installed by their names alone, so the examples Echo and Modulation/Tremolo take theirs everywhere.
    const struct
    {
        const char *typed, *button, *firstTab, *language;
    } cases[] {
        { "Delays/Echo", "Brumo", nullptr, nullptr },        // Echo is at the top.
        { "Tremolo", "C++", nullptr, nullptr },              // Tremolo is in a folder,
        { "Delays/Tremolo", "Brumo", nullptr, nullptr },     // and in another one than this.
        { "mine/Fuzz", "C++", "Fuzz.cpp", "C++" },           // No project has this name.
        { "Delays/echo", "Brumo", "echo.k", "Brumo / C++" }, // The loader tells the cases of letters apart.
    };

    open();

    for (const auto& [typed, button, firstTab, language] : cases)
    {
        SCOPED_TRACE (typed);
        const auto before = selectedPath();
        const auto sourcesBefore = countSources();

        click (settings().newButton);
        answer ("New Project", button, typed);

        if (firstTab == nullptr)
        {
            // The refusal comes after the name dialog has been answered, as a second dialog that
            // must be dismissed before the next case.
            answer ("New Project. A project with that name already exists.", "OK");
            EXPECT_EQ (selectedPath(), before);
            EXPECT_EQ (countSources(), sourcesBefore);
            continue;
        }

        EXPECT_EQ (selectedPath(), typed);
        // The folder belongs to the project's path but not to the plug-in's name: "mine/Fuzz" runs
        // as "Fuzz".
        EXPECT_EQ (processor.getPluginName(), juce::String (typed).fromLastOccurrenceOf ("/", false, false));
        EXPECT_EQ (settings().languageList.getText(), language);
        EXPECT_EQ (window->codePanel.getTabs().indexOfTab (firstTab), 0);
    }
}

TEST_F (SettingsTest, AMissingLanguageIsCreatedOnlyIfTheUserAgrees)
{
    const auto source = GetSourceFolder().getChildFile ("Modulation/Tremolo.cpp");

    open();
    choose (settings().languageList, "C++");
    EXPECT_EQ (test::openAlert(), nullptr);

    choose (settings().projectList, "Tremolo");
    choose (settings().languageList, "C++");
    // Cancel is tried first, while the file does not exist yet. It must put the list back to the
    // language the project has, and create nothing.
    answer ("Create alternate version", "Cancel");
    EXPECT_EQ (settings().languageList.getText(), "Brumo / C++");
    EXPECT_FALSE (source.exists());

    choose (settings().languageList, "C++");
    answer ("Create alternate version", "OK");
    EXPECT_EQ (settings().languageList.getText(), "C++");
    // The new file lies beside the Brumo source under the same name, and its text already mentions
    // the project.
    EXPECT_EQ (window->project.sources[0].file, source);
    EXPECT_TRUE (window->project.sources[0].document.getAllContent().contains ("Tremolo"));
}

TEST_F (SettingsTest, OptimisationReachesTheProject)
{
    open();
    choose (settings().optimisationList, "Small");

    // The choice reaches the project at once, but the built plug-in stays as it is until the next
    // build.
    EXPECT_EQ (window->project.optimisation, 4);
    EXPECT_EQ (status(), "NB: Plugin must be rebuilt to apply optimisation change.");
}

TEST_F (SettingsTest, MenusAndDialogsGoWithTheWindow)
{
    // Each opener must leave something modal on the screen. The one for the missing effect then
    // loads MyEffect into the processor again, because the processor outlives the window and the
    // next round opens on it.
    const std::function<void()> openers[] {
        [this] { click (settings().menuButton); },
        [this] { click (settings().newButton); },
        [this] { settings().projectList.showPopup(); },
        [this] { window->transport.audioSourceMenu.showPopup(); },
        [this] { dynamic_cast<juce::ComboBox&> (*window->grid.getWidget (1)).showPopup(); },
        [this] { window->loadMiniPlugin ("Missing", false), processor.loadMiniPlugin ("MyEffect", true); },
        [this]
        {
            click (settings().aboutButton);
            test::saveScreenshot (*test::openAlert(), "window-about");
        },
    };

    for (const auto& opener : openers)
    {
        open();
        opener();
        EXPECT_NE (juce::Component::getCurrentlyModalComponent(), nullptr);

        // The window goes while its menu or dialog is still open. Anything that outlived it would
        // be counted among the desktop's components, once the pending messages are delivered.
        window.reset();
        test::deliverMessages();
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
    }
}

} // namespace
} // namespace ateliq
