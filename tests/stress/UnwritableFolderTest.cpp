/*
 * Checks what the user is told, and what is kept, when the home folder cannot be written, once for
 * a read-only folder and once for a full disk. Each attempt runs inside `inTrouble`, which makes
 * the trouble, does the work and ends the trouble before the returned text is examined. The first
 * test goes through compiling, saving and creating a project, then recovers with a plain build.
 * The second has the trouble at the first opening of the window.
 */
#include "platform/Files.h"
#include "stress/Instance.h"
#include "stress/ReadOnlyFolder.h"
#include "support/Alerts.h"
#include "support/FullDisk.h"
#include "support/ScratchHome.h"
#include "toolchain/ProjectsFolder.h"

#include <gmock/gmock.h>

namespace ateliq::test
{
namespace
{

using testing::HasSubstr;

enum class Trouble { readOnly, full };

struct UnwritableFolder : testing::TestWithParam<Trouble>
{
    /// Does the work while nothing in the home folder can be written, and returns what the user is told.
    static std::string inTrouble (const std::function<juce::String()>& work)
    {
        if (GetParam() == Trouble::full)
            return onFullDisk (work).toStdString();

        // Needs a name to live until the return. The text is converted before the destructor makes
        // the folder writable again.
        const ReadOnlyFolder folder (platform::toPath (home()));
        return work().toStdString();
    }

    /// The system's words for it. A limit on the size of files stands in for the full disk.
    static std::string reason() { return GetParam() == Trouble::full ? "File too large" : "Permission denied"; }

    static juce::String dismissAlert()
    {
        // The text has to be read first, because answering closes the alert. Without an alert the
        // fixed sentence comes back and fails the caller's match.
        const auto text = textOfOpenAlert();
        return answerAlert ("OK") ? text : "There is no alert.";
    }

    // Joins status and errors, so that one string holds both the failed step and its cause.
    juce::String tryToBuild() { return instance.build() ? "It was built." : instance.status() + instance.errors(); }

    juce::String tryToCreateProject()
    {
        click (instance.window->settings.newButton);
        // The prompt has to be gone before `dismissAlert` looks, or it would read the prompt
        // instead of the error.
        return answerAlert ("Brumo", "Another") ? dismissAlert() : "There is no prompt.";
    }

    static juce::Array<juce::File> listSources()
    {
        auto files = GetSourceFolder().findChildFiles (juce::File::findFiles, true);
        // Puts the files in a fixed order, so that two lists can be compared with ==.
        files.sort();
        return files;
    }

    // Made before the test's body runs, and so before any trouble begins.
    Instance instance;
};

TEST_P (UnwritableFolder, IsExplainedAndCostsNeitherTheSourceNorTheSound)
{
    const auto file = writeProject ("MyEffect", 0.5f);
    const auto saved = file.loadFileAsString(), edited = saved.replace ("0.500", "0.250");
    // Listed before the window opens, so a file left behind by any later step, such as a half-made
    // Another.k, shows as a difference.
    const auto sources = listSources();

    instance.openWindow();
    ASSERT_TRUE (instance.build()) << instance.errors();

    // With nothing to save, it is the compiler that finds out.
    EXPECT_THAT (inTrouble ([&] { return tryToBuild(); }),
                 testing::AllOf (HasSubstr ("Compiling plugin... failed."),
                                 HasSubstr (GetParam() == Trouble::full ? "SIGXFSZ" : "Permission denied")));

    auto& document = instance.window->project.sourcesInUse().back().document;
    document.replaceAllContent (edited);

    const auto save = [&]
    {
        click (instance.window->codePanel.getButtons()[Code::ButtonRow::Id::save]);
        return dismissAlert();
    };

    EXPECT_THAT (inTrouble (save), HasSubstr ("Could not save MyEffect.k: " + reason()));
    // The document now has unsaved changes, so the build already stops at saving and does not
    // reach the compiler as the attempt above did.
    EXPECT_THAT (inTrouble ([&] { return tryToBuild(); }), HasSubstr ("Could not save MyEffect.k: " + reason()));
    EXPECT_THAT (inTrouble ([&] { return tryToCreateProject(); }),
                 HasSubstr ("Could not create Another.k: " + reason()));

    // The last good build still plays 0.5, although the document already says 0.250.
    EXPECT_EQ (instance.listen(), 0.5f);
    EXPECT_EQ (file.loadFileAsString(), saved);
    EXPECT_EQ (document.getAllContent(), edited);
    EXPECT_TRUE (listSources() == sources);

    // Once the trouble is over, nothing needs doing but to build again.
    ASSERT_TRUE (instance.build()) << instance.errors();
    EXPECT_EQ (instance.listen(), 0.25f);
    EXPECT_EQ (file.loadFileAsString(), edited);
}

TEST_P (UnwritableFolder, AtTheVeryFirstOpeningIsMadeUpForByTheNext)
{
    const auto openAndCreateProject = [&]
    {
        instance.openWindow();
        return tryToCreateProject();
    };

    EXPECT_THAT (inTrouble (openAndCreateProject), HasSubstr ("Could not create Another.k: " + reason()));

    instance.closeWindow();
    instance.openWindow();
    // The test does not write "Echo" itself, so this build depends on the project being there
    // after the second opening.
    instance.chooseProject ("Echo");
    EXPECT_TRUE (instance.build()) << instance.errors();
}

// With the empty prefix the names end in just "/ReadOnly" or "/Full".
INSTANTIATE_TEST_SUITE_P (, UnwritableFolder, testing::Values (Trouble::readOnly, Trouble::full),
                          [] (const auto& each) { return each.param == Trouble::full ? "Full" : "ReadOnly"; });

} // namespace
} // namespace ateliq::test
