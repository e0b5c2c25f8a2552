/*
 * Runs EffectPlugin against small effect libraries built in several variants, most of them faulty
 * in one particular way. A test installs a variant in a scratch plugin folder, loads it, and
 * compares the audio, the stored error, the warnings and the text the effect wrote to its console.
 * The tests of loading also look at the files left behind and use child processes for libraries
 * that kill whoever loads them. Later tests overwrite the effect's own records to see what the
 * host makes of them.
 */
#include "ProcessorFixture.h"

#include "engine/EffectPlugin.h"
#include "engine/Records.h"
#include "platform/Descriptor.h"
#include "platform/Files.h"
#include "platform/Utf8.h"
#include "support/Files.h"
#include "support/FullDisk.h"
#include "support/Loader.h"
#include "support/Malformed.h"
#include "support/ScopedVariable.h"
#include "support/ScratchHome.h"

#include <brumo/console.h>

#include <csignal>
#include <cstring>

#include <fcntl.h>

namespace ateliq::test
{
namespace
{

using Error = Library::Error;

// Holds one plugin and collects the warnings it raises. The library is always installed as "Echo",
// so a second load replaces the file of the first and the plugin has to cope with a changed build
// under the same name.
struct EffectPluginTest : testing::Test
{
    bool load (const char* variant)
    {
        installPlugin ("Echo", variant);
        return plugin.loadMiniPlugin ("Echo", false);
    }

    /// The left output for an input of 1, or nothing when the block fails.
    std::optional<float> process()
    {
        // The third output is for debugging, but has to be passed along with the two audio
        // channels.
        float one = 1.0f, left = 0.0f, right = 0.0f, debug = 0.0f;
        const float* inputs[] { &one, &one };
        float* outputs[] { &left, &right, &debug };
        return plugin.process (inputs, outputs, 1) ? std::optional (left) : std::nullopt;
    }

    std::string heardByEffect()
    {
        // Needs a loaded effect that has getDebugData, since the pointer is otherwise still null
        // when it is read.
        brumo::Console* console = nullptr;
        plugin.getDebugData (nullptr, nullptr, &console);
        return console->text;
    }

    // Declared before the plugin so that it is destroyed after it, as the plugin's callback writes
    // here.
    juce::StringArray warnings;
    EffectPlugin plugin { [this] (auto& title, auto& text) { warnings.add (title + ": " + text); } };
};

TEST_F (EffectPluginTest, AMissingLibraryWarnsOnlyWhenAskedAndLeavesTheAudioDry)
{
    EXPECT_FALSE (plugin.isLoaded());
    EXPECT_TRUE (warnings.isEmpty());
    // With no effect the input of 1 comes out unchanged, and that counts as success rather than as
    // a failed block.
    EXPECT_EQ (process(), 1.0f);
    EXPECT_EQ (plugin.getParameters(), nullptr);
    EXPECT_EQ (plugin.getPresetName (0), "Invalid");

    // A reload that was asked for gives a warning but stores no error; only the call for the
    // background below does that.
    EXPECT_FALSE (plugin.reloadMiniPlugin());
    EXPECT_TRUE (warnings[0].startsWith ("Effect Ateliq Error: Could not load mini plugin."));
    EXPECT_EQ (plugin.getError(), Error::none);

    juce::Image picture;
    plugin.getBackground (picture);
    EXPECT_EQ (plugin.getError(), Error::notFound);
}

TEST_F (EffectPluginTest, NamesAndMessagesThatAreNotUtf8AreLeftOutOrShownWithReplacements)
{
    installPlugin ("Echo");

    for (const auto& form : malformedForms)
    {
        SCOPED_TRACE (platform::escaped (form.bytes));
        const auto stray = platform::toPath (Library::getPluginFolder()) / (form.bytes + longTail + ".dylib");
        // Goes through std::filesystem with the raw bytes, as the name is meant to stay malformed
        // on disk.
        std::filesystem::copy_file (platform::toPath (Library::getPluginPath ("Echo")), stray);

        juce::StringArray names;
        plugin.getLibrary()->listPlugins (names);
        EXPECT_EQ (names, juce::StringArray ("Echo"));
        // Removed before the next form, which again expects "Echo" alone in the list.
        std::filesystem::remove (stray);

        const auto temporary = platform::toPath (home()) / (form.bytes + longTail);
        std::filesystem::create_directory (temporary);
        // A temporary folder with such a name must not stop a good library from loading.
        const ScopedVariable temporaryVariable ("TMPDIR", temporary.c_str());
        EXPECT_TRUE (load ("gain"));

        // The effect throws this text from its constructor, and it has to arrive as readable text
        // with the bad bytes replaced.
        const ScopedVariable complaint ("TEST_EFFECT_COMPLAINT", (form.bytes + longTail).c_str());
        EXPECT_FALSE (load ("createThrows"));
        EXPECT_EQ (shown (plugin.getLibrary()->loadFailure.detail), form.text + longTail);
    }
}

TEST_F (EffectPluginTest, LoadingReportsEachKindOfLibrary)
{
    const struct
    {
        const char* variant;
        bool result, loaded, debug;
        // A library whose version cannot be read, because the function is absent or throws, is
        // treated like one that is too old.
        Error error;
    } cases[] { { "tooOld", false, false, false, Error::incompatibleVersion },
                { "oldestDebug", true, true, true, Error::none },
                { "noVersion", false, false, false, Error::incompatibleVersion },
                { "versionThrows", false, false, false, Error::incompatibleVersion },
                { "noCreate", false, false, false, Error::createFailed },
                { "createThrows", false, false, false, Error::createFailed },
                { "gain", true, true, false, Error::none } };

    for (const auto& expected : cases)
    {
        SCOPED_TRACE (expected.variant);
        EXPECT_EQ (load (expected.variant), expected.result);
        EXPECT_EQ (plugin.isLoaded(), expected.loaded);
        EXPECT_EQ (plugin.isDebug(), expected.debug);
        EXPECT_EQ (plugin.getError(), expected.error);
        EXPECT_EQ (plugin.getLibrary()->loadFailure.error, expected.error);
        // Even a refused library stays open after the attempt, so isOpen says nothing about
        // whether an effect is running.
        EXPECT_TRUE (plugin.getLibrary()->isOpen());
        EXPECT_FALSE (plugin.isSynth());
    }

    // The detail is the text of the exception in one case and names the function that was not
    // found in the other.
    load ("createThrows");
    EXPECT_EQ (plugin.getLibrary()->loadFailure.detail, "no effect");
    load ("noCreate");
    EXPECT_THAT (plugin.getLibrary()->loadFailure.detail.toStdString(), testing::HasSubstr ("effectCreate"));
    plugin.loadMiniPlugin ("Missing", true);
    EXPECT_EQ (plugin.getLibrary()->loadFailure.error, Error::notFound);

    load ("destroyThrows");
    // An effect that throws while it is destroyed is reported, but its library is closed all the
    // same.
    plugin.unloadMiniPlugin();
    EXPECT_EQ (plugin.getError(), Error::destroyFailed);
    EXPECT_FALSE (plugin.getLibrary()->isOpen());
    EXPECT_TRUE (warnings.isEmpty());
}

TEST_F (EffectPluginTest, EveryLoadGetsTheNewCodeAndTouchesNoOtherFile)
{
    // The folder name contains ".dylib" itself, so code that replaced the first such text in the
    // whole path would go wrong.
    const ScopedVariable dylibHome ("HOME", home().getChildFile ("my.dylib things").getFullPathName());

    // Neighbours named like numbered copies of "Echo"; loading must neither overwrite nor remove
    // them.
    installPlugin ("Echo0");
    installPlugin ("Echo1");
    load ("gain");

    // The first instance still has the old code open.
    installPlugin ("Echo", "louder");
    EffectPlugin second;
    ASSERT_TRUE (second.loadMiniPlugin ("Echo", true));
    // Two builds run side by side: the new instance has a gain of 1.5, while the first still gives
    // 0.5 until it is reloaded.
    EXPECT_EQ (second.getParameter (0, false), 1.5f);
    EXPECT_EQ (process(), 0.5f);

    ASSERT_TRUE (plugin.reloadMiniPlugin());
    EXPECT_EQ (process(), 1.5f);
    // Also shows that the loads left no copies of their own in the folder.
    EXPECT_THAT (namesIn (Library::getPluginFolder()),
                 testing::ElementsAre ("Echo.dylib", "Echo0.dylib", "Echo1.dylib"));
}

TEST_F (EffectPluginTest, KnowsWhetherWhatRunsIsStillTheInstalledFile)
{
    const auto& library = *plugin.getLibrary();
    const auto file = installPlugin ("Echo");
    // An installed file alone is not enough; something has to be loaded from it.
    EXPECT_FALSE (library.isCurrent());

    // The same bytes installed again, within the same second, are another build all the same.
    for (const auto& change :
         std::initializer_list<std::function<void()>> { [&] { installPlugin ("Echo"); }, [&] { file.appendText ("."); },
                                                        [&] { file.deleteFile(); },
                                                        [&] { plugin.unloadMiniPlugin(); } })
    {
        // Installs and loads afresh, so each change starts from a state that is current, whatever
        // the one before did to the file.
        load ("gain");
        EXPECT_TRUE (library.isCurrent());
        change();
        EXPECT_FALSE (library.isCurrent());
    }
}

TEST_F (EffectPluginTest, HalfACopyIsNeitherLoadedNorLeftBehind)
{
    installPlugin ("Echo");
    // The copy fails for lack of space. The installed file must be all that remains, with no
    // partial copy beside it.
    EXPECT_FALSE (onFullDisk ([this] { return plugin.loadMiniPlugin ("Echo", true); }));
    EXPECT_THAT (namesIn (Library::getPluginFolder()), testing::ElementsAre ("Echo.dylib"));
}

TEST (SharedLibrary, ALibraryInAFolderThatCannotBeWrittenIsCopiedToTheTemporaryOne)
{
    // Not even root can add a file to the folder of a process's descriptors.
    const platform::Descriptor opened (::open (installPlugin ("Echo").getFullPathName().toRawUTF8(), O_RDONLY));
    // The descriptor above has to stay open for as long as its path is used.
    platform::SharedLibrary library;

    ASSERT_TRUE (library.openFreshCopy ("/proc/self/fd/" + juce::String (opened.get())));
    EXPECT_NE (library.find ("effectCreate").address, nullptr);
    // The library is still open here, so the copy is already deleted while its code remains
    // usable.
    EXPECT_TRUE (namesIn (juce::File::getSpecialLocation (juce::File::tempDirectory)).empty());
}

TEST_F (EffectPluginTest, ALibraryThatKilledItsLoaderIsTriedAgainOnlyWhenAskedForOrRebuilt)
{
    installPlugin ("Echo", "createCrashes");
    // The crash happens in a child process. This one only learns of it, and must then refuse the
    // same library.
    ASSERT_EQ (Loader ("Echo").outcome(), Loader::Outcome::died);

    // Were it tried here, this test would die too.
    for (const auto quiet : { true, false })
    {
        EXPECT_FALSE (plugin.loadMiniPlugin ("Echo", quiet));
        // The refusal is recorded with the library alone: the plugin's own error stays clear and
        // no warning appears, quiet or not.
        EXPECT_EQ (plugin.getLibrary()->loadFailure.error, Error::crashed);
        EXPECT_EQ (plugin.getError(), Error::none);
        EXPECT_TRUE (warnings.isEmpty());
    }

    juce::StringArray names;
    plugin.getPluginList (names);
    EXPECT_EQ (names, juce::StringArray ("Echo")) << "listed, to be chosen again, but not opened";

    // The refusal applies to the one library and does not hinder others.
    installPlugin ("Other");
    EXPECT_TRUE (plugin.loadMiniPlugin ("Other", true));
    EXPECT_EQ (plugin.getLibrary()->loadFailure.error, Error::none);

    // The loader dies again, which proves that the library was really tried, and its new crash
    // blocks the library once more.
    Library::forgiveCrash ("Echo");
    EXPECT_EQ (Loader ("Echo").outcome(), Loader::Outcome::died);
    EXPECT_FALSE (plugin.loadMiniPlugin ("Echo", true));

    installPlugin ("Echo");
    Library::forgiveCrash ("Echo");
    EXPECT_TRUE (plugin.loadMiniPlugin ("Echo", true));
}

TEST_F (EffectPluginTest, LoadsInOtherProcessesNeverCountAsCrashesWhileTheyLastOrAfterTheyHaveWorked)
{
    installPlugin ("Echo", "createWaits");
    // The effect's constructor waits while this file exists, which holds the loads in the middle
    // for as long as the test needs.
    const auto gate = writeText (home().getChildFile ("gate"), {});
    const ScopedVariable gateName ("TEST_EFFECT_GATE", gate.getFullPathName());
    std::vector<std::unique_ptr<Loader>> loaders;

    for (auto i = 0; i < 3; ++i)
        loaders.push_back (std::make_unique<Loader> ("Echo"));

    // All wait in the effect's constructor at once, each having looked for crashes while the others were loading.
    const auto folder = Library::getPluginFolder();
    // Four files are the installed library and one copy for each of the three loaders.
    ASSERT_TRUE (waitUntil ([&] { return folder.getNumberOfChildFiles (juce::File::findFiles) == 4; }));
    ASSERT_TRUE (gate.deleteFile());

    for (auto& loader : loaders)
    {
        // Each loader has finished loading before it is killed, so its violent end must not be
        // blamed on the library.
        EXPECT_EQ (loader->outcome(), Loader::Outcome::loaded);
        ::kill (loader->process.getId(), SIGKILL);
    }

    ASSERT_TRUE (waitUntil ([&] { return ! loaders.back()->process.isRunning(); }));
    // Works without waiting, as the gate is gone by now.
    EXPECT_TRUE (plugin.loadMiniPlugin ("Echo", true));
}

TEST_F (EffectPluginTest, ANameNeverLeadsOutOfTheBuildFolder)
{
    // Both targets really exist, so a refusal below cannot be explained by a missing file.
    const auto outside = installPlugin ("../Outside");
    installPlugin ("Inside").copyFileTo (home().getChildFile ("Home.dylib"));

    // A relative path, a home path, an empty name and an absolute path without its extension.
    for (const auto& name : { juce::String ("../Outside"), juce::String ("~/Home"), juce::String(),
                              outside.withFileExtension ({}).getFullPathName() })
        EXPECT_FALSE (plugin.loadMiniPlugin (name.toRawUTF8(), true)) << name;
}

TEST_F (EffectPluginTest, ListsOnlyVisibleLibrariesWithAFactory)
{
    // The dot is part of the name: only the last extension may be cut off for the list.
    const auto good = installPlugin ("My.Echo");
    installPlugin (".Hidden");
    installPlugin ("NoFactory", "noCreate");
    good.getSiblingFile ("Text.dylib").replaceWithText ("not a library");
    good.copyFileTo (good.getSiblingFile ("Other.so"));

    // The old entry has to disappear, as the list is replaced and not added to.
    juce::StringArray names ("stale");
    plugin.getPluginList (names);
    EXPECT_EQ (names, juce::StringArray ("My.Echo"));
}

TEST_F (EffectPluginTest, ACrashIsReportedAndTheEffectLeftAloneUntilTheErrorIsReset)
{
    // A result other than 0 counts as a crash but prints nothing. Exceptions are printed with
    // their text if they are a std::exception or a string, and with none for other types such as
    // int.
    const std::pair<std::function<int()>, std::string> crashes[] {
        { [] { return 1; }, "" },
        { []() -> int { throw std::runtime_error ("oops"); }, "Crash in MyEffect::process() function (Echo): oops\n" },
        { []() -> int { throw std::string ("text"); }, "Crash in MyEffect::process() function (Echo): text\n" },
        { []() -> int { throw 42; }, "Crash in MyEffect::process() function (Echo): \n" }
    };

    load ("gain");

    for (const auto& crash : crashes)
    {
        effectOf (plugin).insteadOfProcess = [&] (auto...) { return crash.first(); };
        testing::internal::CaptureStdout();
        EXPECT_EQ (process(), std::nullopt);
        EXPECT_EQ (testing::internal::GetCapturedStdout(), crash.second);
        EXPECT_EQ (plugin.getError(), Error::crashed);

        // The effect would work again from here, yet the input of 1 still passes through unchanged
        // until resetError. The notifications must not reach it either: the console afterwards
        // holds only "Created".
        effectOf (plugin).insteadOfProcess = nullptr;
        plugin.onControl (0, 1.0f);
        plugin.onPreset (0);
        EXPECT_EQ (process(), 1.0f);

        plugin.resetError();
        EXPECT_EQ (process(), 0.5f);
        EXPECT_EQ (heardByEffect(), "Created\n");
    }

    // Exceptions are caught outside process as well.
    effectOf (plugin).afterSetSampleRate = [] { throw 42; };
    plugin.setSampleRate (96000.0f);
    EXPECT_EQ (plugin.getError(), Error::crashed);
}

TEST_F (EffectPluginTest, AMissingFunctionIsStoredOnEveryCallButPrintedOnce)
{
    load ("noCalls");
    testing::internal::CaptureStdout();

    for (auto block = 0; block < 2; ++block)
    {
        EXPECT_EQ (process(), std::nullopt);
        EXPECT_EQ (plugin.getError(), Error::missingFunction);
        // Clears the error so that the second round shows it being stored anew, not left over.
        plugin.resetError();

        // Unlike a missing process function, a missing getDebugData gives 0 and stores no error.
        EXPECT_EQ (plugin.getDebugData (nullptr, nullptr, nullptr), 0);
        EXPECT_EQ (plugin.getError(), Error::none);
    }

    // The expression has to match the whole output, so a message repeated in the second round
    // would fail.
    EXPECT_THAT (testing::internal::GetCapturedStdout(),
                 testing::MatchesRegex ("Could not find MyEffect::process function \\(Echo\\):\n [^\n]*effectProcess\n"
                                        "Could not find getDebugData\\(\\) function \\(Echo\\):\n [^\n]*\n"));
}

TEST_F (EffectPluginTest, OnlyRawWritesAreClampedAndAnEmptyRangeReadsAsItsValue)
{
    load ("gain");
    auto& gain = plugin.getParameters()->controls[0];

    // The gain runs from 0 to 2. A normalised 1.5 becomes 1.5 * 2 = 3 and is not held back, while
    // the raw writes below are limited to that range.
    plugin.setParameter (0, 1.5f, true);
    EXPECT_EQ (plugin.getParameter (0, false), 3.0f);
    EXPECT_EQ (plugin.getParameterText (0), "1.50");

    for (const auto& [written, stored] : { std::pair (15.0f, 2.0f), { -1.0f, 0.0f }, { 0.75f, 0.75f } })
    {
        plugin.setParameter (0, written, false);
        EXPECT_EQ (gain.value, stored);
    }

    // With min equal to max, normalising would divide by zero. The value itself is returned
    // instead, limited to 0 to 1.
    gain.min = gain.max;

    for (const auto& [stored, read] : { std::pair (5.0f, 1.0f), { -3.0f, 0.0f }, { 0.25f, 0.25f } })
    {
        gain.value = stored;
        EXPECT_EQ (plugin.getParameter (0, true), read);
    }

    // Given a range of its own, so that a write which got through would show in the value.
    plugin.getParameters()->controls[3].max = 1.0f;
    plugin.setParameter (3, 1.0f, true);
    EXPECT_EQ (plugin.getParameters()->controls[3].value, 0.0f);
    EXPECT_EQ (plugin.getParameterName (3), "");
}

TEST_F (EffectPluginTest, APresetIsClampedIntoTheControlsAndThenAnnounced)
{
    load ("gain");
    // The 9 is limited to the gain's maximum of 2. Preset 0 has no values, so applying it
    // afterwards leaves the gain there and the output keeps a size of 2.
    effectOf (plugin).presets[1].values[0] = 9.0f;
    effectOf (plugin).presets[0].count = 0;

    // Only 1 and 0 are presets; the console below shows that the other indices announce nothing.
    for (const auto index : { 1, 0, -1, 2, 128 })
        plugin.setCurrentPreset (index);

    EXPECT_EQ (process(), -2.0f);
    EXPECT_EQ (heardByEffect(), "Created\npreset 1\npreset 0\n");

    juce::StringArray names ("stale");
    plugin.getPresetList (names);
    EXPECT_EQ (names, juce::StringArray ("Quiet", "Loud"));
    EXPECT_EQ (plugin.getPresetName (2), "Invalid");
}

TEST_F (EffectPluginTest, TheGenericNotificationsCallTheObjectItself)
{
    load ("gain");
    plugin.getParameters()->controls[2].type = MiniPlugin::Control::Type::button;

    // The qualified name skips the override and runs the base class's version, which calls the
    // object directly. An option is rounded to the nearest, 1.9995 to 2, and a button reports only
    // on 1, not on 0.
    plugin.Plugin::onControl (1, 1.9995f);
    plugin.Plugin::onControl (2, 0.0f);
    plugin.Plugin::onControl (2, 1.0f);
    plugin.Plugin::onPreset (1);

    EXPECT_EQ (heardByEffect(), "Created\ncontrol 1 = 1.9995\noption 2\ncontrol 2 = 0\ncontrol 2 = 1\nbutton 2\n"
                                "preset 1\ndata of Loud\n");
}

TEST_F (EffectPluginTest, RecordsFullOfRubbishAreReadWithinTheirBounds)
{
    load ("gain");
    auto& effect = effectOf (plugin);
    // Counts become huge and names lose their terminators, so each reader has to stop at the size
    // of its array and not at what the record claims.
    std::memset (static_cast<void*> (&effect.parameters), 'x', sizeof (effect.parameters));
    std::memset (effect.presets, 'x', sizeof (effect.presets));
    effect.presetCount = ~0u;

    EXPECT_EQ (controlsOf (effect.parameters).size(), 128u);
    EXPECT_EQ (groupsOf (effect.parameters).size(), 10u);
    EXPECT_EQ (optionsOf (effect.parameters.controls[127]).size(), 128u);
    EXPECT_EQ (plugin.getNumPresets(), 128);
    // No terminator is found, so the length is that of the whole field.
    EXPECT_EQ (plugin.getParameterName (127).length(), 33);
    EXPECT_EQ (plugin.getParameterName (128), "");
    EXPECT_EQ (plugin.getPresetName (127).length(), 36);

    plugin.setCurrentPreset (127);
    plugin.setParameter (128, 0.0f, false);
    // The count is limited where it is read and not corrected in the effect's memory.
    EXPECT_EQ (effect.presetCount, ~0u);
}

TEST_F (EffectPluginTest, NamesThatAreNotUtf8AreReadAsWesternEuropean)
{
    load ("gain");
    auto& effect = effectOf (plugin);

    // Text that is valid UTF-8, like the last entry, is kept as it is. The pairs FF FE and FE FF
    // would elsewhere announce UTF-16 and must be read as plain letters here. Their literals are
    // split because the hex escape would otherwise swallow the "AB" that follows.
    const std::pair<const char*, const char*> names[] {
        { "Caf\xe9", "Café" },
        { "\xff\xfe"
          "AB",
          "ÿþAB" },
        { "\xfe\xff"
          "AB",
          "þÿAB" },
        { "\x80 \xc0\xaf", "€ À¯" },
        { "Zo\xc3\xab \xe2\x82\xac", "Zoë €" },
    };

    for (const auto& [bytes, text] : names)
    {
        SCOPED_TRACE (platform::escaped (bytes));
        // Copies without a length check, so new entries have to fit the name fields of both
        // records.
        std::strcpy (effect.parameters.controls[0].name, bytes);
        std::strcpy (effect.presets[0].name, bytes);
        EXPECT_EQ (plugin.getParameterName (0), juce::String::fromUTF8 (text));
        EXPECT_EQ (plugin.getPresetName (0), juce::String::fromUTF8 (text));
    }
}

} // namespace
} // namespace ateliq::test
