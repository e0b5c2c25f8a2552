#include "platform/Files.h"
#include "platform/Paths.h"
#include "support/Daemon.h"
#include "support/ScratchHome.h"
#include "support/Screen.h"
#include "support/Screenshot.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ateliq::test
{
namespace
{

namespace fs = std::filesystem;

/// The standalone program on the tests' display, as a user starts it, with a window manager to list and close its
/// windows.
class StandaloneWindow : public testing::Test
{
protected:
    StandaloneWindow()
    {
        EXPECT_TRUE (waitUntil ([this] { return screen.hasWindowManager(); }));
    }

    static fs::path dist() { return platform::toPath (platform::binaryFolder().getSiblingFile ("dist")); }

    /// The X windows whose title is that.
    static juce::StringArray windowsTitled (const juce::String& title)
    {
        juce::ChildProcess search;

        // Its complaints about windows that come and go are on the other stream.
        if (! search.start (juce::StringArray { "xdotool", "search", "--name", "^" + title + "$" },
                            juce::ChildProcess::wantStdOut))
            return {};

        auto windows = juce::StringArray::fromLines (search.readAllProcessOutput());
        windows.removeEmptyStrings();
        return windows;
    }

    /// Waits for the one window of that title, which the program shows once, and closes it as a user would. A search
    /// can miss a window while others come and go, as they do while the program starts, so each count is waited for.
    void expectOnceAndClose (const juce::String& title, const juce::String& shot)
    {
        ASSERT_TRUE (waitUntil ([&] { return windowsTitled (title).size() == 1; })) << title;
        saveScreenshot (screen.capture (screen.getArea()), shot);

        EXPECT_TRUE (waitUntil (
            [&]
            {
                const auto shown = windowsTitled (title);
                return shown.size() == 1 && succeeds ({ "wmctrl", "-i", "-c", shown[0].toStdString() });
            }));

        EXPECT_TRUE (waitUntil ([&] { return windowsTitled (title).isEmpty(); }));
    }

    /// Closes the program's window, and expects it to end well.
    void close (Daemon& program)
    {
        ASSERT_TRUE (waitUntil ([&] { return ! windowsTitled ("Effect Ateliq").isEmpty(); }));
        EXPECT_TRUE (succeeds ({ "wmctrl", "-i", "-c", windowsTitled ("Effect Ateliq")[0].toStdString() }));
        EXPECT_TRUE (program.endsWell());
    }

    Screen screen;
    Daemon windowManager { { "openbox" }, "/dev/null" };
};

TEST_F (StandaloneWindow, KeepsNoSettingsWithoutAHomeFolderAndSaysSo)
{
    // Where the settings would go if the root stood for the home folder.
    const fs::path atTheRoot = "/.config/Effect Ateliq.settings";
    ASSERT_FALSE (fs::exists (atTheRoot));

    // A user that the machine has no account for, so that `HOME` is all there is.
    const auto named = platform::toPath (home()) / "home\xc0\xaf";
    fs::create_directory (named);
    Daemon program ({ "unshare", "--user", "--map-user=54321", "env", "HOME=" + named.native(),
                      (dist() / "Effect Ateliq").native() });

    expectOnceAndClose ("Settings not kept", "standalone-without-home");
    close (program);
    EXPECT_TRUE (fs::is_empty (named));

    if (fs::exists (atTheRoot))
    {
        ADD_FAILURE() << "Settings were written to " << atTheRoot;
        fs::remove (atTheRoot);
        fs::remove (atTheRoot.parent_path());
    }
}

TEST_F (StandaloneWindow, SaysOnceWhyItFindsNothingInAFolderWhoseNameIsNotUtf8)
{
    const auto folder = platform::toPath (home()) / "Programs\xc0\xaf";
    fs::create_directories (folder);
    fs::copy_file (dist() / "Effect Ateliq", folder / "Effect Ateliq");
    fs::copy (dist() / "Resources", folder / "Resources", fs::copy_options::recursive);

    Daemon program ({ (folder / "Effect Ateliq").native() });
    expectOnceAndClose ("Files not found", "standalone-in-folder-not-utf8");
    close (program);
}

} // namespace
} // namespace ateliq::test
