/*
 * Checks that names which are not valid UTF-8 are kept out of folder listings, link resolution,
 * file replacement and the folders and programs found through the environment. Real files, folders
 * and links with such names are made in the scratch home, beside well-formed ones that must still
 * be found. The environment is changed only within a scope, so that later checks see the scratch
 * home again.
 */
#include "platform/FolderListing.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Utf8.h"
#include "support/Malformed.h"
#include "support/ScratchHome.h"

#include <gtest/gtest.h>

#include <fstream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ateliq::platform
{
namespace
{

namespace fs = std::filesystem;

/// A name in each malformed form, long enough for JUCE to write well past the end of its buffer.
std::string nameOf (const test::Malformed& form)
{
    return form.bytes + test::longTail;
}

// Asks the user database rather than HOME, so it tells where the home folder should fall back to
// while HOME is unusable.
juce::File account()
{
    return juce::File (juce::String::fromUTF8 (getpwuid (getuid())->pw_dir));
}

TEST (FolderListing, LeavesOutEachNameThatIsNotUtf8)
{
    const auto folder = toPath (test::home());
    const auto zoe = juce::String::fromUTF8 ("Zo\xc3\xab.wav");
    std::ofstream (folder / zoe.toRawUTF8()) << "x";
    fs::create_directory (folder / "sub");
    // A link to a folder is expected to be listed as a folder itself.
    fs::create_symlink ("sub", folder / "link");

    // Each form is tried as a file and as a folder, so that neither kind slips into the listing.
    for (const auto& form : test::malformedForms)
    {
        std::ofstream (folder / (nameOf (form) + ".wav")) << "x";
        fs::create_directory (folder / (nameOf (form) + " folder"));
    }

    // Keyed by name, so the comparison does not depend on the order of the listing.
    std::map<juce::String, bool> listed;

    for (const auto& [file, isDirectory] : listFolder (test::home()))
        listed[file.getFileName()] = isDirectory;

    EXPECT_EQ (listed, (std::map<juce::String, bool> { { zoe, false }, { "sub", true }, { "link", true } }));
    EXPECT_TRUE (listFolder (test::home().getChildFile ("missing")).empty());
}

TEST (FolderListing, AFolderWhoseNameIsNotUtf8IsNeitherReachedThroughALinkNorTakenFromTheEnvironment)
{
    const auto root = toPath (test::home());
    const auto program = root / "bin" / "tool";
    fs::create_directories (program.parent_path());
    std::ofstream (program) << "#!/bin/sh\n";
    // The copies made below take over this mode, so each could be run, and only its folder's name
    // can rule it out.
    fs::permissions (program, fs::perms::owner_all);

    for (const auto& form : test::malformedForms)
    {
        SCOPED_TRACE (escaped (form.bytes));
        const auto named = root / nameOf (form);
        fs::create_directory (named);
        fs::copy_file (program, named / "tool", fs::copy_options::overwrite_existing);
        fs::create_symlink (named, root / "link");

        EXPECT_EQ (resolveLinks (test::home().getChildFile ("link")), std::nullopt);
        EXPECT_EQ (resolveLinks (test::home().getChildFile ("link/below")), std::nullopt);
        // Replacing through the link has to fail and leave the link itself in place, rather than
        // put a file where it was.
        EXPECT_FALSE (replaceFile (test::home().getChildFile ("link"), "replaced").wasOk());
        EXPECT_TRUE (fs::is_symlink (root / "link"));
        // The next form makes a link of the same name, which would throw if this one were still
        // there.
        fs::remove (root / "link");

        {
            const test::ScopedVariable home ("HOME", named.c_str()), temporary ("TMPDIR", named.c_str());
            EXPECT_EQ (homeFolder(), account());
            EXPECT_EQ (projectsFolder(), account().getChildFile ("Documents/Brumo Projects"));
            EXPECT_EQ (temporaryFolder(), juce::File ("/tmp"));
        }

        // The malformed folder comes first and holds a tool too, so finding the one in "bin" shows
        // that the search passed over it and went on.
        const test::ScopedVariable searchPath ("PATH", (named.native() + ":" + program.parent_path().native()).c_str());
        EXPECT_EQ (findProgram ("tool"), program);
    }

    EXPECT_EQ (resolveLinks (test::home().getChildFile ("bin/../bin/tool")), test::home().getChildFile ("bin/tool"));
    EXPECT_EQ (homeFolder(), test::home());

    // Where there is no home folder, nothing below it stands for a place under "/".
    EXPECT_EQ (childOf (juce::File(), "src/Tape.k"), juce::File());
    // A leading "~" is an ordinary name here, not the home folder, so the expected path is put
    // together as text.
    EXPECT_EQ (childOf (test::home(), "~/src"), juce::File (test::home().getFullPathName() + "/~/src"));
}

} // namespace
} // namespace ateliq::platform
