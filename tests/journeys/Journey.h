#pragma once

#include "journeys/AudioProbe.h"
#include "support/Daemon.h"
#include "support/Screen.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

namespace ateliq::test
{

/// The host comes in two toolkits, which embed a window in quite different ways.
enum class Toolkit { gtk, qt };

/// A user at the built plug-in, in `jalv` on a dummy JACK server, with an empty `HOME`.
///
/// Points and areas are relative to the plug-in's window. A step that cannot be taken throws, which fails the test.
class Journey : public testing::Test
{
protected:
    using Point = juce::Point<int>;
    using Area = juce::Rectangle<int>;

    /// Starts the host, and waits for the window and for the projects folder.
    void openHost (Toolkit = Toolkit::gtk);

    /// Closes the host's window as a user would, and expects a clean exit with no process left behind.
    void closeHost();

    /// What starts the host, which joins the JACK server under that name.
    static std::vector<std::string> hostCommand (Toolkit, const std::string& clientName);

    /// Waits for the condition, and throws with these words if it never holds or if the host dies. The words may end
    /// with what was seen instead.
    void await (const std::string& what, const std::function<bool()>& condition,
                const std::function<std::string()>& seenInstead = {});

    // The mouse and the keys

    void moveTo (Point);
    void click (Point);
    void rightClick (Point);
    void drag (Point from, Point to);

    /// Up for a positive number of notches, down for a negative one.
    void turnWheel (Point, int notches);

    /// One or more keys in xdotool's words: "ctrl+b", "Down Down Return".
    void press (const juce::String& keys);
    void type (const juce::String& text);

    /// For whatever the steps above cannot do.
    void xdotool (const juce::StringArray& arguments);

    void setClipboard (const juce::String& text);
    juce::String getClipboard();

    // What is seen

    Area window();

    /// Whether the host's frame holds all of the window, give or take the window manager's border. The frame follows a
    /// change of size a moment later, and until then it cuts off part of the window, and its edge takes the clicks.
    bool isFramed();

    juce::Image look (Area);
    int countPixels (Area, juce::Colour, int tolerance = 8);

    /// Waits for a menu or a dialog to be showing above the host, and gives the area of the top one.
    Area awaitPopup();
    void awaitNoPopup();

    /// Saves the host's window and whatever is above it as "screenshots/<journey>-<name>.png".
    void screenshot (const juce::String& name);

    // What is heard

    /// Waits until the peak of what comes out is within 0.005 of this.
    void awaitPeak (float);

    // Steps that most journeys share

    /// Drags the corner until the window is 640 x 310, which brings the tabs and the transport row into view.
    void enlarge();

    /// `enlarge`, then "Edit C++": the window is 640 x 650.
    void openEditor();

    /// Pastes over everything in the editor's first tab, and saves it.
    void replaceSource (const juce::String& text);

    enum class PanelButton { resume, debug, help, save, unload, build };
    Point where (PanelButton);

    /// Presses Build and waits until it has succeeded and the panel is at rest again.
    void build();

    /// Picks a project at the top level of the project list, and waits until the list shows it. The window must be
    /// enlarged.
    void chooseProject (const juce::String& name);

    /// Opens the combo box at that point and picks that row: 0 is the first, -1 the last. No separator may lie between.
    void choose (Point comboBox, int row);

    /// Clicks the item of an open menu that lies there, and waits for the menu to close. A menu also closes without a
    /// choice, when the host takes the focus while it is open.
    void pickFromMenu (Point item);

    enum class Tab { scope, spectrum, sonogram, settings };
    void showTab (Tab);

    /// Where the contents of those four tabs begin.
    static constexpr Point tabOrigin { 405, 33 };

    /// A file or folder in the projects folder.
    static juce::File projectFile (const juce::String& path);

    Screen screen;
    std::unique_ptr<AudioProbe> audio;
    std::optional<Daemon> host;

private:
    void TearDown() override;
    std::vector<Area> findPopups();

    /// Which of those projects the project list shows, if any. The Settings tab must be showing.
    juce::String findShownProject (const juce::StringArray& names);

    juce::InterProcessLock serverLock { "ateliq-journeys-" + juce::SystemStats::getLogonName() };
    std::optional<Daemon> windowManager, jack, clipboardOwner;
};

/// CTest knows each journey as `journey.<name>`.
using journey = Journey;

} // namespace ateliq::test
