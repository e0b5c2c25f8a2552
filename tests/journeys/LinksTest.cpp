#include "journeys/Journey.h"

#include "platform/Descriptor.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Utf8.h"
#include "support/Malformed.h"
#include "support/Ports.h"
#include "support/Processes.h"
#include "support/ScratchHome.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ateliq::test
{
namespace
{

/// The process's parent, and its parent, up to the first process.
std::vector<int> ancestry (int process)
{
    std::vector<int> line;

    while (process > 1)
    {
        line.push_back (process);
        process = parentOf (process);
    }

    return line;
}

/// The process that holds the socket of this machine's TCP connection from one port to the other.
int findOwner (int from, int to)
{
    std::ifstream connections ("/proc/net/tcp");
    std::string socket;

    for (std::string entry; std::getline (connections, entry) && socket.empty();)
    {
        unsigned local = 0, remote = 0;
        unsigned long inode = 0;

        if (std::sscanf (entry.c_str(), " %*d: %*x:%x %*x:%x %*x %*x:%*x %*x:%*x %*x %*d %*d %lu", &local, &remote,
                         &inode)
                == 3
            && static_cast<int> (local) == from && static_cast<int> (remote) == to)
            socket = "socket:[" + std::to_string (inode) + "]";
    }

    std::error_code ignored;

    for (const auto& process : std::filesystem::directory_iterator ("/proc", ignored))
        for (const auto& descriptor : std::filesystem::directory_iterator (process.path() / "fd", ignored))
            if (! socket.empty() && std::filesystem::read_symlink (descriptor.path(), ignored) == socket)
                return std::atoi (process.path().filename().c_str());

    return 0;
}

/// A port that links can name. Nothing answers on it: a "brumo://" link becomes an https address, and the help
/// view's request for it is what tells which window opened the link.
class Port
{
public:
    Port()
    {
        if (::listen (socket.get(), 16) != 0)
            throw std::runtime_error ("Cannot listen on a port");
    }

    std::string link (const std::string& page) const
    {
        return "brumo://127.0.0.1:" + std::to_string (number) + "/" + page;
    }

    /// True once a process that descends from this one has asked for a page here.
    bool isAskedBy (int ancestor)
    {
        takeRequests();
        return std::any_of (askers.begin(), askers.end(),
                            [&] (const auto& line)
                            { return std::find (line.begin(), line.end(), ancestor) != line.end(); });
    }

    bool isAsked()
    {
        takeRequests();
        return ! askers.empty();
    }

private:
    void takeRequests()
    {
        sockaddr_in peer {};
        socklen_t size = sizeof peer;

        // The asker is looked for while its end of the connection is still there. Then its page fails to load.
        while (const platform::Descriptor connection {
            ::accept4 (socket.get(), reinterpret_cast<sockaddr*> (&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC) })
            askers.push_back (ancestry (findOwner (ntohs (peer.sin_port), number)));
    }

    platform::Descriptor socket { ::socket (AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0) };
    const int number = bindToLoopback (socket.get());
    std::vector<std::vector<int>> askers;
};

/// Opens the link as a user would from a terminal, and with it the program that the desktop starts for it.
Daemon openLink (const std::string& link)
{
    return Daemon ({ "xdg-open", link });
}

/// The X window of the top level window of that process.
std::string findWindowOf (int process)
{
    juce::ChildProcess windowList;
    windowList.start (juce::StringArray { "wmctrl", "-lp" });

    for (const auto& line : juce::StringArray::fromLines (windowList.readAllProcessOutput()))
    {
        auto words = juce::StringArray::fromTokens (line, false);
        words.removeEmptyStrings();

        if (words[2].getIntValue() == process)
            return words[0].toStdString();
    }

    return {};
}

/// Ends the programs that the desktop has started for links, should the journey stop before they have.
struct LeftOverPrograms
{
    ~LeftOverPrograms()
    {
        for (const auto* name : { "effect-ateliq", "ateliq-browser" })
            for (const auto process : findProcesses (name))
                ::kill (process, SIGKILL);
    }
};

} // namespace

// Before JUCE reads its arguments, and whatever the link's bytes: the terminal is told why, and shown no raw byte.
TEST (StandaloneProgram, RefusesALinkThatIsNotTextOrIsTooLongAndSaysWhy)
{
    const auto program = platform::binaryFolder().getSiblingFile ("dist/Effect Ateliq").getFullPathName();
    const auto log = juce::File::createTempFile ("log");
    std::vector<std::pair<std::string, std::string>> refusals { { "brumo://a/" + std::string (1100, 'a'),
                                                                  "(too long): brumo://a/aaaa" } };

    for (const auto& form : malformedForms)
        for (const auto& link : { "brumo://localhost:9/" + form.bytes + longTail, "brumo://" + form.bytes })
            refusals.emplace_back (link, "(not UTF-8): " + platform::escaped (link.substr (0, 80)));

    for (const auto& [link, reason] : refusals)
    {
        SCOPED_TRACE (platform::escaped (link));
        Daemon refused ({ program.toStdString(), link }, log.getFullPathName().toStdString());
        ASSERT_TRUE (waitUntil ([&] { return ! refused.isRunning(); }));

        const auto said = platform::readFile (log).value_or ("");
        EXPECT_EQ (refused.getExitCode(), 1);
        EXPECT_TRUE (said.find ("Effect Ateliq: not a link that it can open " + reason) != std::string::npos) << said;
        EXPECT_TRUE (
            std::all_of (said.begin(), said.end(), [] (char c) { return static_cast<unsigned char> (c) < 0x80; }))
            << said;
    }
}

TEST_F (journey, links)
{
    const LeftOverPrograms leftOver;

    // On a desktop of no known kind, as here, xdg-open looks for the handler itself, and splits the paths of the
    // folders it looks in at every space. This home's name has one, so the user's data are kept elsewhere.
    for (const auto* name : { "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "BROWSER" })
        ::unsetenv (name);

    const auto dist = platform::binaryFolder().getSiblingFile ("dist").getFullPathName().toStdString();
    const auto installLog = home().getSiblingFile ("install.log");

    // Where they cannot reach the program, install says which part does not work and why, and installs the plug-ins
    // all the same.
    for (const auto& [folder, character] :
         { std::pair ("data with space", ' '), { "data$x", '$' }, { "data'x", '\'' } })
    {
        const auto data = home().getSiblingFile (folder).getFullPathName();
        ::setenv ("XDG_DATA_HOME", data.toRawUTF8(), 1);
        Daemon install ({ ATELIQ_INSTALL_SCRIPT, dist }, installLog.getFullPathName().toStdString());
        ASSERT_TRUE (install.endsWell()) << folder;

        const auto said = installLog.loadFileAsString();
        EXPECT_TRUE (said.contains ("but it does not open brumo:// links: ")) << said;
        EXPECT_TRUE (said.contains (juce::String ("xdg-utils cannot take the '") + character + "' in " + data)) << said;
        EXPECT_TRUE (home().getChildFile (".lv2/Effect Ateliq.lv2/manifest.ttl").existsAsFile());
    }

    ::setenv ("XDG_DATA_HOME", home().getSiblingFile ("data").getFullPathName().toRawUTF8(), 1);
    Daemon install ({ ATELIQ_INSTALL_SCRIPT, dist }, installLog.getFullPathName().toStdString());
    ASSERT_TRUE (install.endsWell());
    EXPECT_TRUE (installLog.loadFileAsString().contains ("which opens brumo:// links"))
        << installLog.loadFileAsString();

    openHost();
    const auto first = host->getId();

    Port firstPort;
    auto firstLink = openLink (firstPort.link ("first"));
    ASSERT_TRUE (firstLink.endsWell());
    await ("the first window to ask for the page", [&] { return firstPort.isAskedBy (first); });
    await ("the help view to show that the page failed to load",
           [&]
           {
               // The browser tries again, and is turned away again.
               const Area page (210, 360, 180, 280);
               return firstPort.isAsked() && countPixels (page, juce::Colours::white, 16) > 30000
                      && countPixels (page, juce::Colours::black, 110) > 300;
           });
    screenshot ("first");

    // What is not a link to open changes nothing.
    Port unopened;

    for (const auto& link : { unopened.link (std::string (2000, 'a')), "brumo:" + unopened.link ("").substr (8) })
    {
        auto refused = openLink (link);
        EXPECT_TRUE (waitUntil ([&] { return ! refused.isRunning(); }) && ! refused.hasSucceeded());
    }

    // xdg-open hands on no link that is not text, but the program may be given one from a terminal.
    Daemon notText ({ home().getSiblingFile ("data/effect-ateliq/effect-ateliq").getFullPathName().toStdString(),
                      unopened.link ("bad-\xff") });
    EXPECT_TRUE (waitUntil ([&] { return ! notText.isRunning(); }) && notText.getExitCode() == 1);

    // A burst, and after it the last link.
    Port burstPort, lastPort;
    std::vector<std::unique_ptr<Daemon>> burst;

    for (int i = 0; i < 99; ++i)
        burst.push_back (
            std::make_unique<Daemon> (std::vector<std::string> { "xdg-open", burstPort.link (std::to_string (i)) }));

    for (auto& link : burst)
        EXPECT_TRUE (link->endsWell());

    auto lastLink = openLink (lastPort.link ("last"));
    ASSERT_TRUE (lastLink.endsWell());
    await ("the last link of the burst", [&] { return lastPort.isAskedBy (first); });
    EXPECT_FALSE (unopened.isAsked());
    screenshot ("after-burst");

    // A second window, opened later, takes the next link.
    Daemon secondHost (hostCommand (Toolkit::gtk, "ateliq-second" + std::to_string (::getpid())));
    await ("the second window", [&] { return ! findWindowOf (secondHost.getId()).empty(); });

    Port secondPort;
    auto secondLink = openLink (secondPort.link ("second"));
    ASSERT_TRUE (secondLink.endsWell());
    await ("the second window to ask for the page", [&] { return secondPort.isAskedBy (secondHost.getId()); });
    EXPECT_FALSE (secondPort.isAskedBy (first));
    screenshot ("second");

    EXPECT_TRUE (succeeds ({ "wmctrl", "-i", "-c", findWindowOf (secondHost.getId()) }));
    EXPECT_TRUE (secondHost.endsWell());
    closeHost();

    // With no window open, the link opens the standalone program on its page, which then takes links itself.
    Port standalonePort, nextPort;
    auto standalone = openLink (standalonePort.link ("standalone"));
    await ("the standalone program to ask for the page", [&] { return standalonePort.isAskedBy (standalone.getId()); });
    screenshot ("standalone");

    auto nextLink = openLink (nextPort.link ("next"));
    ASSERT_TRUE (nextLink.endsWell());
    await ("the standalone program to take the next link", [&] { return nextPort.isAskedBy (standalone.getId()); });

    EXPECT_TRUE (succeeds ({ "wmctrl", "-i", "-c", findWindowOf (findProcesses ("effect-ateliq").at (0)) }));
    EXPECT_TRUE (standalone.endsWell());

    // Two links at once, with no window open, as a double-click gives them: the program that comes second to open a
    // window hands its link to the other, which opens the one window on that link. Which of the two comes second is
    // the scheduler's choice, though it is nearly always the one started second.
    const auto program = home().getSiblingFile ("data/effect-ateliq/effect-ateliq").getFullPathName().toStdString();
    Port onePort, otherPort;
    Daemon one ({ program, onePort.link ("one") });
    await ("the first program to start", [&] { return ! findProcesses ("effect-ateliq").empty(); });
    Daemon other ({ program, otherPort.link ("other") });

    await ("one of the two programs to hand its link over", [&] { return ! one.isRunning() || ! other.isRunning(); });
    const auto oneHandedOver = ! one.isRunning();
    auto& opener = oneHandedOver ? other : one;
    auto& handedPort = oneHandedOver ? onePort : otherPort;

    EXPECT_TRUE ((oneHandedOver ? one : other).hasSucceeded());
    await ("the window to show the link handed over", [&] { return handedPort.isAskedBy (opener.getId()); });
    EXPECT_EQ (findProcesses ("effect-ateliq"), std::vector<int> { opener.getId() });
    screenshot ("two-at-once");

    EXPECT_TRUE (succeeds ({ "wmctrl", "-i", "-c", findWindowOf (opener.getId()) }));
    EXPECT_TRUE (opener.endsWell());

    for (const auto* name : { "effect-ateliq", "ateliq-browser", "xdg-open" })
        EXPECT_TRUE (waitUntil ([&] { return findProcesses (name).empty(); })) << name;
}

} // namespace ateliq::test
