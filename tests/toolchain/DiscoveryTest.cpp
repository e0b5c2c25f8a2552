/*
 * Checks how projects are found in the source folder and told apart by their text. The SourceKind
 * functions go by the first base of a class, getPluginList walks the folder and its links and
 * merges what it finds into a list of names, and findNamesake looks for a project of the same name
 * in another folder. The trees are built in a scratch home, some with entries on which a simple
 * walk would hang or go round in circles.
 */
#include "toolchain/Discovery.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Utf8.h"
#include "support/BuildHost.h"
#include "support/Malformed.h"
#include "support/ScratchHome.h"
#include "toolchain/CommandLines.h"
#include "toolchain/SourceKind.h"

#include <gmock/gmock.h>

#include <fstream>

#include <sys/stat.h>

namespace ateliq::Code
{

using test::writeSource;

TEST (SourceKind, GoesByTheFirstBaseOfAClass)
{
    // A plain, Mono or Stereo base makes a dialect kind, a DSP or MiniPlugin base a C++ kind. A
    // text with two classes, such as A and B, can be of two kinds. A forward declaration is passed
    // over, a private base does not count, and neither does an Effect that comes second.
    const std::pair<const char*, std::string> cases[] {
        { "struct Echo : Effect {", "BEffect" },
        { "class\nEcho_2:public\tStereo::Effect", "BEffect" },
        { "struct A; struct B : protected Mono::Synth, Effect", "BSynth" },
        { "struct Echo : public MiniPlugin::Effect {", "CEffect" },
        { "class A : DSP::Synth {}; class B : DSP::Effect {};", "CEffectCSynth" },
        { "struct Echo : private MiniPlugin::Effect", "" },
        { "struct Echo : Base, Effect", "" },
        { "struct Echo : Effects", "" },
        { "struct Echo : effect", "" },
        { "struct Echo : Other::Effect", "" },
        { "subclass Echo : Effect", "" },
        { "structEcho : Effect", "" },
        { "struct : Effect", "" },
        { "struct Echo :", "" },
    };

    for (const auto& [text, kinds] : cases)
        EXPECT_EQ (std::string (isBEffect (text) ? "BEffect" : "") + (isBSynth (text) ? "BSynth" : "")
                       + (isCEffect (text) ? "CEffect" : "") + (isCSynth (text) ? "CSynth" : ""),
                   kinds)
            << text;
}

struct Discovery : testing::Test
{
    /// A projects folder that exists is not filled with the examples.
    Discovery() { platform::projectsFolder().createDirectory(); }

    // names goes in as the list to merge with and comes back changed. Sorting makes the result
    // independent of the order in which the folder is read.
    static juce::String list (IPlugin::Type type, juce::StringArray names = {})
    {
        getPluginList (names, type);
        names.sortNatural();
        return names.joinIntoString (" ");
    }

    const juce::String dialectEffect = "struct A : Effect {};";
};

TEST_F (Discovery, ListsTheEditionsProjectsInPlaceOfTheirLibraries)
{
    // A name for which there is no project stays in the list.
    EXPECT_EQ (list (IPlugin::Type::effect, { "Orphan" }), "Orphan");

    for (const auto* path : { "Both.k", "tests/deep/Echo.k", "other/Both.k", "Upper.K" })
        writeSource (path, dialectEffect);

    // Both has a source in either language and is listed once. stk/Library and BEffect are left
    // out although their headers look like those of C++ effects.
    for (const juce::String path : { "Both", "Plain", "stk/Library", "BEffect" })
    {
        writeSource (path + ".cpp", "");
        writeSource (path + ".h", "struct A : DSP::Effect {};");
    }

    writeSource ("Headless.cpp", "struct A : DSP::Effect {};");
    writeSource ("Organ.k", "struct A : Synth {};");

    // A C++ synth needs the two files of its note as well: Piano has them, Noteless does not and
    // is not listed.
    for (const auto* path : { "Piano.cpp", "Piano.h", "PianoNote.cpp", "Noteless.cpp", "Noteless.h" })
        writeSource (path, "struct A : DSP::Synth {};");

    writeSource ("PianoNote.h", "");

    // Echo gives way to tests/deep/Echo, the project of that name. Upper.K is missing because of
    // its capital extension, Headless because it has no header.
    EXPECT_EQ (list (IPlugin::Type::effect, { "Echo", "Orphan", "Both" }),
               "Both Orphan other/Both Plain tests/deep/Echo");
    EXPECT_EQ (list (IPlugin::Type::synth), "Organ Piano");
}

TEST_F (Discovery, FindsAProjectOfEitherEditionThatWouldBeInstalledUnderTheSameName)
{
    writeSource ("Tape.k", dialectEffect);
    writeSource ("Delays/Tape.k", dialectEffect);
    writeSource ("synths/Organ.k", "struct A : Synth {};");
    writeSource ("notes/Loose.k", "no project");

    // The part after the last slash is compared, and case counts. fx/Organ does not exist and
    // still finds synths/Organ, a path is not its own namesake, and Loose holds no class that
    // would make it a project.
    const std::pair<const char*, const char*> cases[] {
        { "Tape", "Delays/Tape" },
        { "Delays/Tape", "Tape" },
        { "fx/Organ", "synths/Organ" },
        { "synths/Organ", "" },
        { "tape", "" },
        { "Delays/Tap", "" },
        { "Loose", "" },
    };

    for (const auto& [path, namesake] : cases)
        EXPECT_EQ (findNamesake (path), namesake) << path;
}

TEST_F (Discovery, SurvivesWhatAFolderMayHold)
{
    // Repeats the text 1,048,576 times, so a single character gives 1 MiB and the six of Endless.k
    // give 6 MiB. Long.k must still be recognised.
    const auto megabyteOf = [] (const char* text) { return juce::String::repeatedString (text, 1 << 20); };
    writeSource ("Long.k", "struct" + megabyteOf (" ") + megabyteOf ("a") + " : Effect");
    writeSource ("Endless.k", megabyteOf ("class "));
    writeSource ("sub/Echo.k", dialectEffect);

    const auto elsewhere = test::home().getChildFile ("elsewhere/Far.k");
    ASSERT_TRUE (elsewhere.create() && elsewhere.replaceWithText (dialectEffect));

    const auto src = platform::toPath (GetSourceFolder());
    const auto far = platform::toPath (elsewhere.getParentDirectory());
    // The length is given because the text begins with a zero byte, at which a plain literal would
    // end.
    std::ofstream (src / "Binary.k") << std::string ("\0\xFF\xFE", 3);
    std::ofstream (src / "Not UTF-8 \xFF.k") << dialectEffect;
    // Opening a pipe for reading waits for a writer, and none comes here.
    mkfifo ((src / "Pipe.k").c_str(), 0600);
    std::filesystem::create_directory (src / "Folder.k");
    std::filesystem::create_symlink ("Self.k", src / "Self.k");
    // Reading this one would never reach an end.
    std::filesystem::create_symlink ("/dev/zero", src / "Zero.k");
    // Three links lead in circles: up goes back to the source folder, everything to the root and
    // so to this folder again, and again to its own folder. Yet Far and Echo must be listed once,
    // under their short paths.
    std::filesystem::create_symlink ("..", src / "sub/up");
    std::filesystem::create_symlink ("/", src / "everything");
    std::filesystem::create_symlink (far, src / "linked");
    std::filesystem::create_symlink (".", far / "again");

    EXPECT_EQ (list (IPlugin::Type::effect), "linked/Far Long sub/Echo");
}

TEST_F (Discovery, FindsAndBuildsProjectsThroughLinksToFoldersWhoseNamesAreNotUtf8)
{
    const auto src = platform::toPath (GetSourceFolder());
    const auto linked = GetSourceFolder().getChildFile ("old");
    std::filesystem::create_directories (src);

    for (const auto& form : test::malformedForms)
    {
        SCOPED_TRACE (platform::escaped (form.bytes));
        const auto far = platform::toPath (test::home()) / (form.bytes + test::longTail);
        std::filesystem::create_directory (far);
        std::ofstream (far / "Far.k") << dialectEffect;
        std::filesystem::create_symlink (far, src / "old");

        EXPECT_EQ (list (IPlugin::Type::effect), "old/Far");
        // The real folder behind the link has a name that is not text, so no relative way can be
        // written from it or, below, to it. The absolute path is given instead.
        EXPECT_EQ (path (linked, GetProjectFolder()), GetProjectFolder().getFullPathName() + "/");
        EXPECT_EQ (path (GetProjectFolder(), linked), linked.getFullPathName() + "/");

        // And with the source folder itself in such a place.
        const auto moved = far.native() + " src";
        // Moves the tree with its link old and leaves a link in its place. old holds an absolute
        // target and still works from there.
        std::filesystem::rename (src, moved);
        std::filesystem::create_symlink (moved, src);
        EXPECT_EQ (list (IPlugin::Type::effect), "old/Far");

        // This removes the link and not the folder behind it. It has to go first, as a folder
        // cannot be renamed onto a link.
        std::filesystem::remove (src);
        std::filesystem::rename (moved, src);
        std::filesystem::remove (src / "old");
    }
}

} // namespace ateliq::Code
