/*
 * Checks how the projects folder is filled from an archive of templates, on first use and on
 * request. unpackTemplateArchive treats entries in two ways: files of the library are replaced,
 * while those of the user are created if missing and otherwise kept. Entries that would land
 * elsewhere or have unreadable names are skipped, and the rest is still unpacked.
 */
#include "toolchain/ProjectsFolder.h"

#include "platform/Paths.h"
#include "support/Files.h"
#include "support/ScratchHome.h"

#include <gmock/gmock.h>

namespace ateliq
{
namespace
{

using test::archiveOf;

} // namespace

TEST (ProjectsFolder, IsUnpackedOnFirstUseAndThenOnlyOnRequest)
{
    const auto header = GetProjectFolder().getChildFile ("include/brumo.h");
    EXPECT_EQ (GetProjectFolder(), platform::projectsFolder());
    ASSERT_TRUE (header.existsAsFile() && header.deleteFile());

    // The folder exists by now, so asking for a part of it unpacks nothing and the deleted header
    // stays away.
    EXPECT_TRUE (GetMiniPluginFolder().isDirectory());
    EXPECT_FALSE (header.exists());

    UpdateProjectFolder();
    EXPECT_TRUE (header.existsAsFile());
}

TEST (ProjectsFolder, ARefreshReplacesTheLibraryAndKeepsWhatIsTheUsers)
{
    const auto root = platform::projectsFolder();
    const juce::StringArray library { "include/deep/a.h", "wasm/b.js", "brumo.txt" };
    // Include with a capital is not the library's include, and a brumo.h below src belongs to the
    // user.
    const juce::StringArray users { "src/Echo.k", "sounds/c.wav", "Include/d.h", "src/brumo.h", "~e" };
    // The ./ is there for ~e, since JUCE takes a path that starts with a tilde as absolute.
    const auto contentOf = [&] (const juce::String& name)
    { return root.getChildFile ("./" + name).loadFileAsString(); };

    auto all = library;
    all.addArray (users);
    unpackTemplateArchive (archiveOf (all, "old"), root);
    // In neither archive: a refresh must leave a file it does not know, even in a folder of the
    // library.
    root.getChildFile ("include/mine.h").create();

    all.addArray ({ "src/New.k", "empty/" });
    unpackTemplateArchive (archiveOf (all, "new"), root);

    for (const auto& name : library)
        EXPECT_EQ (contentOf (name), "new") << name;

    for (const auto& name : users)
        EXPECT_EQ (contentOf (name), "old") << name;

    EXPECT_EQ (contentOf ("src/New.k"), "new");
    EXPECT_TRUE (root.getChildFile ("empty").isDirectory());
    EXPECT_TRUE (root.getChildFile ("include/mine.h").exists());

    // The identifier is the file's inode number, which changes when a new file takes the place of
    // the old one.
    const auto identity = root.getChildFile ("brumo.txt").getFileIdentifier();
    unpackTemplateArchive (archiveOf (all, "new"), root);
    EXPECT_EQ (root.getChildFile ("brumo.txt").getFileIdentifier(), identity) << "an identical file was written again";
}

TEST (ProjectsFolder, NoEntryLandsOutsideOrInAnotherClass)
{
    const auto root = test::home().getChildFile ("root");
    const auto source = root.getChildFile ("src/Echo.k");
    ASSERT_TRUE (source.create() && test::home().createSymbolicLink (root.getChildFile ("link"), false));

    // The first five would land in the home folder, link/d by way of the link.
    // include/../src/Echo.k begins like a file of the library but would overwrite the user's, and
    // blocked needs a folder where there is a file.
    unpackTemplateArchive (archiveOf ({ "../a", "include/../../b", test::home().getFullPathName() + "/c", "link/d",
                                        "../e/", "include/../src/Echo.k", "src/Echo.k/blocked", "last" },
                                      "text"),
                           root);

    // The one child is root itself.
    EXPECT_EQ (test::home().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_EQ (source.getSize(), 0);
    EXPECT_TRUE (root.getChildFile ("last").existsAsFile());
}

TEST (ProjectsFolder, AnEntryWhoseNameIsNotTextIsSkipped)
{
    auto archive = archiveOf ({ "a#/b#/c", "last" }, "text");
    // A view into the archive's own memory. A zip repeats its names in a directory at the end, and
    // the search from the back finds that copy. The match starts at the letter, so one further is
    // the # to be replaced.
    const std::string_view bytes (archive.begin(), archive.getSize());

    // As the start of a longer character, this byte swallows the slash after it. (JUCE logs an assertion.)
    for (const auto* part : { "a#/", "b#/" })
        archive[bytes.rfind (part) + 1] = '\xe0';

    unpackTemplateArchive (archive, test::home());
    EXPECT_EQ (test::home().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_TRUE (test::home().getChildFile ("last").existsAsFile());
}

TEST (ProjectsFolder, ADamagedArchiveCutsNoFileShort)
{
    const auto root = platform::projectsFolder();
    const auto text = juce::String::repeatedString ("a header ", 50);
    const auto archive = archiveOf ({ "include/a.h" }, text);
    unpackTemplateArchive (archive, root);

    // Each position is tried twice: with that byte altered, and with the archive cut off before
    // it, which at 0 leaves nothing. Both go over the intact file of 450 characters, whose length
    // must not change.
    for (size_t position = 0; position < archive.getSize(); ++position)
    {
        auto damaged = archive;
        damaged[position] ^= 0x55;
        unpackTemplateArchive (damaged, root);
        unpackTemplateArchive ({ archive.getData(), position }, root);
        ASSERT_EQ (root.getChildFile ("include/a.h").getSize(), text.length()) << "byte " << position;
    }
}

} // namespace ateliq
