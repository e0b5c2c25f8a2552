/*
 * Checks that the projects folder ignores the desktop's own name for Documents, and that the
 * program's files are found wherever it is started.
 */
#include "platform/Paths.h"

#include "support/ScratchHome.h"

#include <gtest/gtest.h>

namespace ateliq::platform
{

TEST (Paths, ProjectsLiveUnderDocumentsWhateverTheDesktopCallsThem)
{
    const auto settings = test::home().getChildFile (".config/user-dirs.dirs");
    // The other folder really exists, so code that followed the setting would return it.
    ASSERT_TRUE (settings.create() && settings.replaceWithText ("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"));
    ASSERT_TRUE (test::home().getChildFile ("Dokumente").createDirectory());

    EXPECT_EQ (projectsFolder(), test::home().getChildFile ("Documents/Brumo Projects"));
    EXPECT_TRUE (projectsFolder().getFullPathName().contains (juce::String::fromUTF8 ("Zoë")));
}

TEST (Paths, ResourcesAreFoundFromTheBinaryAndNotFromTheWorkingDirectory)
{
    // From here a relative path would no longer lead to the build.
    ASSERT_TRUE (juce::File ("/").setAsCurrentWorkingDirectory());
    EXPECT_TRUE (binaryFolder().getChildFile ("platform_tests").existsAsFile());
    EXPECT_TRUE (resourcesFolder().isDirectory());
}

} // namespace ateliq::platform
