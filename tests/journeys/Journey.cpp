/*
 * Runs the plug-in in a real host with a window manager and a JACK server, and uses it as a person
 * would. openHost starts the servers once and then a host; the other methods send mouse and keys
 * with xdotool and judge the result by pixels, window positions, files and sound. Points and areas
 * are relative to the plug-in's window and are moved onto the screen just before use. Since the
 * plug-in does not tell when it is done, steps wait through await, which throws on a timeout or
 * when the host dies.
 */
#include "journeys/Journey.h"

#include "platform/Paths.h"
#include "support/Pixels.h"
#include "support/Processes.h"
#include "support/ScratchHome.h"
#include "support/Screenshot.h"

#include <unistd.h>

namespace ateliq::test
{
namespace
{

/// A machine has room for eight JACK servers, and one that was killed keeps its place until its name is used again.
constexpr auto serverName = "ateliq-journeys";

constexpr auto pluginURI = "https://brumo.example/effect-ateliq";

/// Runs a tool to its end and returns what it printed.
juce::String run (const juce::StringArray& command)
{
    juce::ChildProcess process;

    if (! process.start (command, juce::ChildProcess::wantStdOut))
        throw std::runtime_error ("Cannot run " + command[0].toStdString());

    // Reading to the end comes before waiting, so a tool that prints a lot cannot block on a full
    // pipe. The exit code is not looked at.
    auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (-1);
    return output;
}

/// Returns a folder that holds the bundle and nothing else.
juce::File installBundle()
{
    // LV2_PATH will name this folder alone, so that the host does not pick up another installed
    // copy of the plug-in. The link replaces the one from an earlier host.
    const auto bundle = platform::binaryFolder().getSiblingFile ("dist/Effect Ateliq.lv2");
    auto folder = home().getSiblingFile ("lv2");
    folder.createDirectory();
    bundle.createSymbolicLink (folder.getChildFile (bundle.getFileName()), true);
    return folder;
}

std::string clientName()
{
    return "ateliq" + std::to_string (::getpid());
}

/// Where the Settings tab has the project list, and the part of it that holds the name: inside the outline, which the
/// keyboard focus makes thicker, and left of the button.
const juce::Rectangle<int> projectList { 15, 30, 130, 20 }, projectNameArea { 3, 3, 100, 14 };

/// The name as the project list shows it, drawn the same way.
juce::Image drawProjectName (const juce::String& name)
{
    juce::LookAndFeel_V3 look;
    juce::ComboBox list;
    list.setLookAndFeel (&look);
    list.setColour (juce::ComboBox::buttonColourId, juce::Colour (0xffc0c0c0));
    list.setSize (projectList.getWidth(), projectList.getHeight());
    list.addItem (name, 1);
    list.setSelectedId (1, juce::dontSendNotification);

    auto image = list.createComponentSnapshot (projectNameArea, true, 1.0f);
    list.setLookAndFeel (nullptr);
    return image;
}

} // namespace

std::vector<std::string> Journey::hostCommand (Toolkit toolkit, const std::string& clientName)
{
    // Full paths, because the dynamic loader that is put in front for a sanitised build does not
    // search PATH.
    std::vector<std::string> command { "/usr/bin/jalv.gtk3", "--no-menu", "--jack-name", clientName, pluginURI };

    if (toolkit == Toolkit::qt)
        command = { "/usr/bin/jalv.qt5", pluginURI };

    // A sanitised plug-in needs its runtime in the host. LD_PRELOAD would also put it into clang++ and lldb.
    if (const std::string runtime = ATELIQ_SANITIZER_RUNTIME; ! runtime.empty())
        command.insert (command.begin(),
                        { "env", "ASAN_OPTIONS=detect_leaks=0", "/lib64/ld-linux-x86-64.so.2", "--preload", runtime });

    return command;
}

// Can be called again after closeHost within a test: the window manager, JACK and the probe are
// kept, and only the host is new. The environment is set first because the probe and the processes
// started below depend on it.
void Journey::openHost (Toolkit toolkit)
{
    ::setenv ("JACK_DEFAULT_SERVER", serverName, 1);
    ::setenv ("JACK_NO_AUDIO_RESERVATION", "1", 1);
    ::setenv ("JACK_NO_START_SERVER", "1", 1);
    ::setenv ("NO_AT_BRIDGE", "1", 1);
    ::setenv ("LV2_PATH", installBundle().getFullPathName().toRawUTF8(), 1);

    if (! windowManager)
    {
        // Another build folder may be running its journeys.
        serverLock.enter();

        windowManager.emplace (std::vector<std::string> { "openbox" }, "/dev/null");

        // Synchronous and patient: on a busy machine it waits for the plug-in instead of dropping its blocks.
        jack.emplace (std::vector<std::string> { "jackd", "--no-realtime", "--sync", "--timeout", "2000", "--name",
                                                 serverName, "-d", "dummy", "-r", "48000", "-p", "512" },
                      "/dev/null");

        await ("the window manager", [this] { return screen.hasWindowManager(); });
        await ("the JACK server", [this] { return (audio = AudioProbe::open()) != nullptr; });
    }

    host.emplace (hostCommand (toolkit, clientName()));

    // The Qt host takes no options, and goes by the name of its plug-in.
    await ("the host's ports",
           [&] { return audio->connect (toolkit == Toolkit::qt ? "Effect Ateliq" : clientName()); });
    await ("the window", [this] { return screen.findPluginWindow().has_value(); });
    await ("the projects folder", [] { return projectFile ("src/MyEffect.k").existsAsFile(); });

    await ("the window to settle and be painted",
           [this]
           {
               // Up in the corner, it has room to grow.
               run ({ "wmctrl", "-r", "Effect Ateliq", "-e", "0,40,40,-1,-1" });

               // With no window the fallback lies at x = 100 and fails the check. Black must cover
               // less than a fifth of the 100000 pixels, so a window that is still black does not
               // pass.
               return screen.findPluginWindow().value_or (Area (100, 100, 0, 0)).getX() < 100
                      && window() == Area (400, 250) && countPixels ({ 0, 0, 400, 250 }, juce::Colours::black) < 20000;
           });
}

// Asks the window manager to close the window, as a user would, so the host must end by itself and
// take its children along.
void Journey::closeHost()
{
    run ({ "wmctrl", "-c", "Effect Ateliq" });

    EXPECT_TRUE (host->endsWell()) << "The host's exit";
    host.reset();
    // xclip would otherwise count as a process left behind.
    clipboardOwner.reset();

    const auto onlyOurOwnAreLeft = [this]
    {
        const auto left = findProcesses();
        return std::all_of (left.begin(), left.end(),
                            [this] (int id) { return id == windowManager->getId() || id == jack->getId(); });
    };

    EXPECT_TRUE (waitUntil (onlyOurOwnAreLeft)) << "A process has outlived the host";
}

void Journey::TearDown()
{
    if (host && HasFailure())
        screenshot ("failed");
    else if (host)
        closeHost();

    host.reset();
    audio.reset();
}

void Journey::await (const std::string& what, const std::function<bool()>& condition,
                     const std::function<std::string()>& seenInstead)
{
    // Looked at on each poll, so a crash ends the wait at once instead of after the timeout. A
    // host that dies just as the condition comes true still fails.
    const auto hostHasDied = [this] { return host && ! host->isRunning(); };

    if (! waitUntil ([&] { return hostHasDied() || condition(); }))
        throw std::runtime_error ("Waited in vain for " + what + (seenInstead ? ", and saw " + seenInstead() : ""));

    if (hostHasDied())
        throw std::runtime_error ("The host died while waiting for " + what);
}

//==============================================================================
void Journey::xdotool (const juce::StringArray& arguments)
{
    juce::StringArray command ("xdotool");
    command.addArray (arguments);
    run (command);
}

void Journey::moveTo (Point point)
{
    // Asks for the position afresh each time, as the window may have moved; value() throws if it
    // is gone.
    point += screen.findPluginWindow().value().getPosition();
    xdotool ({ "mousemove", juce::String (point.x), juce::String (point.y) });
}

void Journey::click (Point point)
{
    moveTo (point);
    xdotool ({ "mousedown", "1", "sleep", "0.03", "mouseup", "1" });
}

void Journey::rightClick (Point point)
{
    moveTo (point);
    xdotool ({ "mousedown", "3", "sleep", "0.03", "mouseup", "3" });
}

// X11 reports the wheel as buttons: 4 is up and 5 is down, so -3 clicks button 5 three times.
void Journey::turnWheel (Point point, int notches)
{
    moveTo (point);
    xdotool ({ "click", "--repeat", juce::String (std::abs (notches)), notches > 0 ? "4" : "5" });
}

void Journey::drag (Point from, Point to)
{
    constexpr int steps = 8;

    moveTo (from);
    xdotool ({ "mousedown", "1" });

    // Multiplying before dividing lands the last step exactly on the target. From y = 55 to 110
    // the steps are 61, 68, 75 and so on to 110.
    for (int step = 1; step <= steps; ++step)
        moveTo (from + (to - from) * step / steps);

    xdotool ({ "mouseup", "1" });
}

void Journey::press (const juce::String& keys)
{
    xdotool (juce::StringArray::fromTokens ("key " + keys, false));
}

void Journey::type (const juce::String& text)
{
    xdotool ({ "type", "--", text });
}

void Journey::setClipboard (const juce::String& text)
{
    const auto file = home().getSiblingFile ("clipboard.txt");
    file.replaceWithData (text.toRawUTF8(), text.getNumBytesAsUTF8());

    // Under X11 the clipboard's owner hands out the text on request, so xclip has to stay alive;
    // -quiet keeps it in the foreground, where clipboardOwner holds it.
    clipboardOwner.emplace (
        std::vector<std::string> { "xclip", "-quiet", "-selection", "clipboard", file.getFullPathName().toStdString() },
        "/dev/null");
    await ("the clipboard", [&] { return getClipboard() == text; });
}

juce::String Journey::getClipboard()
{
    return run ({ "timeout", "5", "xclip", "-out", "-selection", "clipboard" });
}

//==============================================================================
Journey::Area Journey::window()
{
    return screen.findPluginWindow().value_or (Area()).withZeroOrigin();
}

bool Journey::isFramed()
{
    const auto ours = screen.findPluginWindow().value_or (Area());
    const auto frames = screen.getTopLevelWindows();

    // Containing the window is not enough: a frame left at 640 x 650 around a window of 640 x 310
    // has its corner some 340 pixels off and fails.
    const auto holdsOurs = [&] (Area frame)
    { return frame.contains (ours) && frame.getBottomRight().getDistanceFrom (ours.getBottomRight()) < 9; };

    return std::any_of (frames.begin(), frames.end(), holdsOurs);
}

juce::Image Journey::look (Area area)
{
    return screen.capture (area + screen.findPluginWindow().value().getPosition());
}

int Journey::countPixels (Area area, juce::Colour colour, int tolerance)
{
    return static_cast<int> (findPixels (look (area), colour, tolerance).size());
}

std::vector<Journey::Area> Journey::findPopups()
{
    const auto plugin = screen.findPluginWindow().value();
    auto popups = screen.getTopLevelWindows();
    // What contains the plug-in's window is taken for the host's frame, and the rest for popups.
    // Their positions become relative to the window, and can be negative.
    std::erase_if (popups, [&] (Area area) { return area.contains (plugin); });

    for (auto& popup : popups)
        popup -= plugin.getPosition();

    return popups;
}

Journey::Area Journey::awaitPopup()
{
    std::vector<Area> popups;
    await ("a menu or a dialog", [&] { return ! (popups = findPopups()).empty(); });
    return popups.back();
}

void Journey::awaitNoPopup()
{
    await ("the menu or dialog to close", [this] { return findPopups().empty(); });
}

void Journey::screenshot (const juce::String& name)
{
    Area all;

    for (const auto area : screen.getTopLevelWindows())
        all = all.getUnion (area);

    saveScreenshot (screen.capture (all), testing::UnitTest::GetInstance()->current_test_info()->name() + ("-" + name));
}

//==============================================================================
void Journey::awaitPeak (float peak)
{
    await ("a peak of " + std::to_string (peak),
           [&]
           {
               // The loudest sample of 0.1 s on either channel. A recording that spans a change
               // may show the older, louder sound, and the next attempt listens anew. No samples
               // at all must not pass for silence.
               const auto sound = audio->listen();
               return sound.getNumSamples() > 0
                      && std::abs (sound.getMagnitude (0, sound.getNumSamples()) - peak) < 0.005f;
           });
}

//==============================================================================
void Journey::enlarge()
{
    drag (window().getBottomRight().translated (-4, -4), { 700, 380 });
    await ("the window to grow", [this] { return window() == Area (640, 310); });
    await ("the host's frame to follow", [this] { return isFramed(); });
    await ("the Edit C++ button",
           [this] {
               return countPixels ({ 410, 275, 60, 20 }, juce::Colours::white, 30) > 300;
           });
}

void Journey::openEditor()
{
    if (window().getWidth() < 640)
        enlarge();

    // The same click closes an open editor, so call this only while it is closed.
    click ({ 440, 285 });
    await ("the host's frame to follow", [this] { return window().getHeight() == 650 && isFramed(); });
    await ("the editor", [this] { return countPixels ({ 40, 340, 580, 290 }, juce::Colour (0xff1e1e1e)) > 50000; });
}

void Journey::replaceSource (const juce::String& text)
{
    setClipboard (text);
    click ({ 200, 500 });

    const auto isSaved = [&]
    {
        const auto sources = projectFile ("src").findChildFiles (juce::File::findFiles, true);
        return std::any_of (sources.begin(), sources.end(),
                            [&] (auto& file) { return file.loadFileAsString() == text; });
    };

    // JUCE pastes nothing if the clipboard's owner takes longer than 400 ms to answer, as it may on a busy machine.
    await ("the paste",
           [&]
           {
               // Selecting everything first makes a repeated paste replace the text rather than
               // add to it.
               press ("ctrl+a ctrl+v ctrl+s");
               return waitUntil (isSaved, std::chrono::seconds (2));
           });
}

Journey::Point Journey::where (PanelButton button)
{
    // Buttons sit 46 pixels apart, counted from build near the right edge: in a window 640 wide,
    // build is at x = 612 and its left neighbour at 566.
    const auto fromTheRight = static_cast<int> (PanelButton::build) - static_cast<int> (button);
    return { window().getWidth() - 28 - 46 * fromTheRight, 320 };
}

void Journey::build()
{
    const auto isLit = [this] {
        return countPixels (Area (40, 14).withCentre (where (PanelButton::build)), juce::Colour (0xff80b8d0), 40) > 100;
    };

    const auto newestLibrary = []
    {
        juce::Time newest;

        for (const auto& library : projectFile ("build").findChildFiles (juce::File::findFiles, false, "*.dylib"))
            newest = std::max (newest, library.getLastModificationTime());

        return newest;
    };

    // Taken before the click, or a fast build could be missed. With no library yet it is the
    // epoch, which the first one exceeds.
    const auto before = newestLibrary();
    click (where (PanelButton::build));

    // The library comes first, because the button may not be lit yet right after the click and
    // would look finished.
    await ("the new library", [&] { return newestLibrary() > before; });
    await ("the build to end", [&] { return ! isLit(); });
}

void Journey::choose (Point comboBox, int row)
{
    constexpr int border = 2, rowHeight = 18;

    click (comboBox);
    const auto menu = awaitPopup().reduced (border);
    // A negative row counts from the end. Row 2 is centred 2 * 18 + 9 = 45 pixels below the top,
    // and row -1 lies 9 above the bottom.
    pickFromMenu ({ menu.getCentreX(), (row < 0 ? menu.getBottom() : menu.getY()) + row * rowHeight + rowHeight / 2 });
}

void Journey::pickFromMenu (Point item)
{
    // A menu ignores the mouse for a moment after it has opened.
    await ("the menu to take a click",
           [&]
           {
               // The menu may have closed late, after the last attempt gave up; another click
               // would hit what lies beneath.
               if (findPopups().empty())
                   return true;

               // Starting 3 pixels off gives the menu a mouse movement onto the item on each
               // attempt, even if the pointer already rests there.
               moveTo (item.translated (-3, 0));
               click (item);
               return waitUntil ([this] { return findPopups().empty(); }, std::chrono::seconds (2));
           });
}

void Journey::chooseProject (const juce::String& name)
{
    juce::StringArray rows;

    // Rebuilds the order of the plug-in's list, as the name's index is the row to pick. A name
    // that is missing gives -1, which picks the last row, and the wait below then fails.
    for (const auto& entry : projectFile ("src").findChildFiles (juce::File::findFilesAndDirectories, false))
        if (entry.isDirectory() || entry.hasFileExtension ("k;cpp"))
            rows.addIfNotAlreadyThere (entry.getFileNameWithoutExtension());

    rows.sortNatural();
    showTab (Tab::settings);

    choose (tabOrigin + projectList.getCentre(), rows.indexOf (name));

    // A menu that closed is no proof that the choice took, and a user picks only once.
    await (
        "the project list to show " + name.toStdString(), [&] { return findShownProject (rows) == name; },
        [&]
        {
            const auto shown = findShownProject (rows);
            return (shown.isEmpty() ? "none of " + rows.joinIntoString (", ") : shown).toStdString();
        });
}

juce::String Journey::findShownProject (const juce::StringArray& names)
{
    const auto shown = look (projectNameArea + tabOrigin + projectList.getPosition());

    // The picture has to match a name drawn afresh, so a list that is still being redrawn gives an
    // empty name and the caller looks again.
    for (const auto& name : names)
        if (areSame (shown, drawProjectName (name)))
            return name;

    return {};
}

void Journey::showTab (Tab tab)
{
    click ({ 425 + 60 * static_cast<int> (tab), 17 });
}

juce::File Journey::projectFile (const juce::String& path)
{
    return platform::projectsFolder().getChildFile (path);
}

} // namespace ateliq::test
