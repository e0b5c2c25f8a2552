#include "platform/DesktopLinks.h"

#include "support/Daemon.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <latch>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ateliq::platform
{
namespace
{

/// A window's side of the links, which remembers every link that reaches the message thread.
struct Window
{
    std::vector<std::string> links;
    LinkListener listener { [this] (const std::string& link) { links.push_back (link); } };
};

std::filesystem::path runtimeFolder()
{
    return std::getenv ("XDG_RUNTIME_DIR");
}

Descriptor connectTo (const LinkListener& window)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strcpy (address.sun_path, window.getPath().c_str());

    Descriptor connection (::socket (AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    EXPECT_EQ (::connect (connection.get(), reinterpret_cast<const sockaddr*> (&address), sizeof address), 0);
    return connection;
}

/// Writes bytes to a window's socket as a sender of our own would not, and tells whether the window took them.
bool isTaken (const LinkListener& window, std::string_view bytes)
{
    const auto connection = connectTo (window);
    char answer = 0;

    return ::send (connection.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t> (bytes.size())
           && ::recv (connection.get(), &answer, 1, 0) == 1;
}

/// A process id that nothing has any longer.
int endedProcess()
{
    const auto child = ::fork();

    if (child == 0)
        ::_exit (0);

    ::waitpid (child, nullptr, 0);
    return child;
}

/// The socket of a window whose process died before it could take it away, or of one that is no longer listening.
void leaveRefusingSocket (const std::filesystem::path& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strcpy (address.sun_path, path.c_str());

    const Descriptor socket (::socket (AF_UNIX, SOCK_SEQPACKET, 0));
    ASSERT_EQ (::bind (socket.get(), reinterpret_cast<const sockaddr*> (&address), sizeof address), 0);
    ASSERT_EQ (::listen (socket.get(), 1), 0);
}

/// Keeps the calling thread, and the threads that it starts, on the first processor that it may use.
class OnOneProcessor
{
public:
    OnOneProcessor()
    {
        ::sched_getaffinity (0, sizeof before, &before);
        auto first = 0;

        while (first < CPU_SETSIZE - 1 && ! CPU_ISSET (first, &before))
            ++first;

        cpu_set_t one;
        CPU_ZERO (&one);
        CPU_SET (first, &one);
        ::sched_setaffinity (0, sizeof one, &one);
    }

    ~OnOneProcessor() { ::sched_setaffinity (0, sizeof before, &before); }

private:
    cpu_set_t before;
};

/// Hands a link over each time something is made in the links folder. Woken as it is made, on the processor that is
/// making it, the sender comes between the calls of a window that is still being set up.
class EagerSender
{
public:
    EagerSender()
    {
        ::inotify_add_watch (changes.get(), findLinksFolder()->c_str(), IN_CREATE | IN_MOVED_TO);
        thread = std::thread ([this] { send(); });
    }

    ~EagerSender()
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write (stop.get(), &one, sizeof one);
        thread.join();
    }

private:
    void send()
    {
        std::array<char, 4096> events;
        pollfd waiting[] { { stop.get(), POLLIN, 0 }, { changes.get(), POLLIN, 0 } };

        while (::poll (waiting, 2, -1) > 0 && waiting[0].revents == 0)
            if (::read (changes.get(), events.data(), events.size()) > 0)
                sendLink ("brumo://example.org/eager");
    }

    const Descriptor changes { ::inotify_init1 (IN_CLOEXEC) }, stop { ::eventfd (0, EFD_CLOEXEC) };
    std::thread thread;
};

} // namespace

TEST (DesktopLinks, AWindowThatOpensWhileLinksAreSentKeepsItsSocket)
{
    const OnOneProcessor oneProcessor;
    const EagerSender sender;

    for (auto count = 0; count < 300 && ! testing::Test::HasFailure(); ++count)
    {
        const Window window;
        EXPECT_TRUE (std::filesystem::exists (window.listener.getPath())) << "window " << count;
    }

    Window last;
    EXPECT_TRUE (sendLink ("brumo://example.org/last"));
}

TEST (DesktopLinks, TheWindowOpenedLastTakesTheLinkAndGoneOnesArePassedOver)
{
    auto older = std::make_unique<Window>();
    auto newer = std::make_unique<Window>();
    ASSERT_TRUE (older->listener.isListening() && newer->listener.isListening());

    EXPECT_TRUE (sendLink ("brumo://example.org/one"));
    ASSERT_TRUE (test::waitUntil ([&] { return ! newer->links.empty(); }));
    EXPECT_EQ (newer->links, std::vector<std::string> { "brumo://example.org/one" });

    // Closed: its socket goes with it.
    newer.reset();

    // Crashed: its socket is left behind, with a name that sorts after every open window's. Refused by one of a
    // process that is still there, a sender passes it over but leaves it, for the process may yet be listening.
    const auto folder = older->listener.getPath().parent_path();
    const auto gone = folder / ("99999999999999999999-" + std::to_string (endedProcess()) + "-0.socket");
    const auto refusing = folder / ("99999999999999999998-" + std::to_string (::getpid()) + "-0.socket");
    const auto unfinished = folder / ("99999999999999999997-" + std::to_string (endedProcess()) + "-0.opening");
    leaveRefusingSocket (gone);
    leaveRefusingSocket (refusing);
    leaveRefusingSocket (unfinished);

    EXPECT_TRUE (sendLink ("brumo://example.org/two"));
    ASSERT_TRUE (test::waitUntil ([&] { return ! older->links.empty(); }));
    EXPECT_EQ (older->links, std::vector<std::string> { "brumo://example.org/two" });
    EXPECT_FALSE (std::filesystem::exists (gone));
    EXPECT_FALSE (std::filesystem::exists (unfinished));
    EXPECT_TRUE (std::filesystem::remove (refusing));

    older.reset();
    EXPECT_FALSE (sendLink ("brumo://example.org/three"));
    EXPECT_TRUE (std::filesystem::is_empty (runtimeFolder() / "effect-ateliq"));
}

TEST (DesktopLinks, OfTwoProgramsThatStartAtOnceOneListensAndTheOtherHandsItItsLink)
{
    for (auto round = 0; round < 300 && ! testing::Test::HasFailure(); ++round)
    {
        std::vector<std::string> received;
        const auto receive = [&] (const std::string& link) { received.push_back (link); };
        const std::array<std::string, 2> links { "brumo://example.org/a" + std::to_string (round),
                                                 "brumo://example.org/b" + std::to_string (round) };
        std::array<std::unique_ptr<LinkListener>, 2> starting;
        std::latch together (2);

        std::thread other (
            [&]
            {
                together.arrive_and_wait();
                starting[1] = sendLinkOrListen (links[1], receive);
            });

        together.arrive_and_wait();
        starting[0] = sendLinkOrListen (links[0], receive);
        other.join();

        ASSERT_NE (starting[0] == nullptr, starting[1] == nullptr) << "round " << round;
        const auto opener = starting[0] != nullptr ? 0 : 1;

        EXPECT_TRUE (starting[opener]->isListening());
        ASSERT_TRUE (test::waitUntil ([&] { return ! received.empty(); })) << "round " << round;
        EXPECT_EQ (received, std::vector<std::string> { links[1 - opener] }) << "round " << round;
    }
}

TEST (DesktopLinks, AStartingProgramHandsItsLinkToAnOpenWindowOrTakesOverFromOneThatDiedAsItStarted)
{
    std::vector<std::string> received;
    const auto receive = [&] (const std::string& link) { received.push_back (link); };

    // Killed after it began to take links, before its window opened: its socket is left behind.
    test::Daemon died (
        []
        {
            const auto listening = sendLinkOrListen ("brumo://example.org/died", {});
            ::raise (SIGKILL);
            return 0;
        });
    ASSERT_TRUE (test::waitUntil ([&] { return ! died.isRunning(); }));
    ASSERT_FALSE (std::filesystem::is_empty (*findLinksFolder()));

    auto starting = sendLinkOrListen ("brumo://example.org/first", receive);
    ASSERT_NE (starting, nullptr);
    EXPECT_TRUE (starting->isListening());

    const auto left = std::vector (std::filesystem::directory_iterator (*findLinksFolder()), {});
    ASSERT_EQ (left.size(), 1u);
    EXPECT_EQ (left[0].path(), starting->getPath());

    // Its window opens, and takes the next links itself.
    Window window;
    EXPECT_EQ (sendLinkOrListen ("brumo://example.org/second", receive), nullptr);
    ASSERT_TRUE (test::waitUntil ([&] { return ! window.links.empty(); }));
    EXPECT_EQ (window.links, std::vector<std::string> { "brumo://example.org/second" });

    // Without a link of its own, a program only listens.
    const auto another = sendLinkOrListen ({}, receive);
    ASSERT_NE (another, nullptr);
    EXPECT_TRUE (another->isListening());

    test::deliverMessages();
    EXPECT_TRUE (received.empty());
}

TEST (DesktopLinks, AStartingProgramGoesOnWithoutTheTurnThatAnotherNeverGivesBack)
{
    // The turn is the links folder's lock, held here as by a program that has stopped in it.
    const Descriptor folder (::open (findLinksFolder()->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_EQ (::flock (folder.get(), LOCK_EX), 0);

    // It hands its link to the open window, or takes links itself, as where there is no turn to be had.
    for (const auto isWindowOpen : { true, false })
    {
        auto window = isWindowOpen ? std::make_unique<Window>() : nullptr;
        std::unique_ptr<LinkListener> listener;
        std::atomic<bool> hasGoneOn = false;

        std::thread starting (
            [&]
            {
                listener = sendLinkOrListen ("brumo://example.org/held", {});
                hasGoneOn = true;
            });

        const auto goesOn = test::waitUntil ([&] { return hasGoneOn.load(); });

        // A program that still waits has its turn now, and the test can end.
        ::flock (folder.get(), LOCK_UN);
        starting.join();
        ASSERT_EQ (::flock (folder.get(), LOCK_EX), 0);

        ASSERT_TRUE (goesOn) << isWindowOpen;

        if (isWindowOpen)
        {
            EXPECT_EQ (listener, nullptr);
            ASSERT_TRUE (test::waitUntil ([&] { return ! window->links.empty(); }));
            EXPECT_EQ (window->links, std::vector<std::string> { "brumo://example.org/held" });
        }
        else
        {
            ASSERT_NE (listener, nullptr);
            EXPECT_TRUE (listener->isListening());
        }
    }
}

TEST (DesktopLinks, OnlyOneBrumoLinkOfBoundedLengthIsTaken)
{
    const auto linkOfLength = [] (std::size_t length) { return "brumo://" + std::string (length - 8, 'a'); };

    const std::pair<std::string, bool> cases[] {
        { linkOfLength (longestLink), true },
        { linkOfLength (longestLink + 1), false },
        { linkOfLength (2000), false },
        { "https://example.org/", false },
        { "BRUMO://example.org/", false },
        { std::string ("brumo://example.org/\0page", 25), false },
        { "brumo://example.org/café/𝄞", true },
        { "brumo://localhost:9/bad-\xff", false },
        { "brumo://a/\xc3", false },
        { "brumo://a/\xc0\xaf", false },
        { "brumo://a/\xed\xa0\x80", false },
        { "brumo://a/\xf4\x90\x80\x80", false },
    };

    Window window;

    for (const auto& [bytes, isLink] : cases)
    {
        EXPECT_EQ (isDesktopLink (bytes), isLink) << bytes.size() << " bytes: " << bytes.substr (0, 24);
        EXPECT_EQ (isTaken (window.listener, bytes), isLink) << bytes.size() << " bytes: " << bytes.substr (0, 24);

        // The sender keeps such links to itself.
        EXPECT_EQ (sendLink (bytes), isLink);
    }

    test::deliverMessages();
    EXPECT_EQ (window.links, std::vector<std::string> { "brumo://example.org/café/𝄞" });
}

TEST (DesktopLinks, ABurstComesDownToItsLastLinkAndSilentSendersHoldNothingUp)
{
    Window window;

    // Senders that connect and then say nothing do not hold up the others.
    const auto silent = connectTo (window.listener), silentToo = connectTo (window.listener);

    // Nothing reaches the message thread while this one is busy sending.
    for (int i = 1; i <= 100; ++i)
        ASSERT_TRUE (sendLink ("brumo://example.org/" + std::to_string (i)));

    ASSERT_TRUE (test::waitUntil ([&] { return ! window.links.empty(); }));
    test::deliverMessages();
    EXPECT_EQ (window.links, std::vector<std::string> { "brumo://example.org/100" });
}

TEST (DesktopLinks, AFolderThatOthersCouldOpenIsRefused)
{
    const auto folder = runtimeFolder() / "effect-ateliq";
    const auto elsewhere = runtimeFolder() / "elsewhere";

    const std::function<void()> spoil[] {
        [&] { std::filesystem::create_directory (folder), ::chmod (folder.c_str(), 0755); },
        [&] { std::filesystem::create_directory (folder), ::chmod (folder.c_str(), 0730); },
        [&]
        {
            std::filesystem::create_directory (elsewhere), ::chmod (elsewhere.c_str(), 0700);
            std::filesystem::create_directory_symlink (elsewhere, folder);
        },
    };

    for (const auto& makeFolder : spoil)
    {
        std::filesystem::remove_all (folder);
        makeFolder();

        Window window;
        EXPECT_FALSE (findLinksFolder().has_value());
        EXPECT_FALSE (window.listener.isListening());
        EXPECT_FALSE (sendLink ("brumo://example.org/"));
    }

    std::filesystem::remove_all (folder);
    EXPECT_EQ (findLinksFolder(), folder);
    EXPECT_EQ (std::filesystem::status (folder).permissions(), std::filesystem::perms::owner_all);
}

} // namespace ateliq::platform
