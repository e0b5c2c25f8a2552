#include "platform/DesktopLinks.h"

#include "support/Wait.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

/// The socket of a window whose process died before it could take it away.
void leaveSocketOfGoneWindow (const std::filesystem::path& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strcpy (address.sun_path, path.c_str());

    const Descriptor socket (::socket (AF_UNIX, SOCK_SEQPACKET, 0));
    ASSERT_EQ (::bind (socket.get(), reinterpret_cast<const sockaddr*> (&address), sizeof address), 0);
    ASSERT_EQ (::listen (socket.get(), 1), 0);
}

} // namespace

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

    // Crashed: its socket is left behind, with a name that sorts after every open window's.
    const auto gone = older->listener.getPath().parent_path() / "99999999999999999999-1-0.socket";
    leaveSocketOfGoneWindow (gone);

    EXPECT_TRUE (sendLink ("brumo://example.org/two"));
    ASSERT_TRUE (test::waitUntil ([&] { return ! older->links.empty(); }));
    EXPECT_EQ (older->links, std::vector<std::string> { "brumo://example.org/two" });
    EXPECT_FALSE (std::filesystem::exists (gone));

    older.reset();
    EXPECT_FALSE (sendLink ("brumo://example.org/three"));
    EXPECT_TRUE (std::filesystem::is_empty (runtimeFolder() / "effect-ateliq"));
}

TEST (DesktopLinks, OnlyOneBrumoLinkOfBoundedLengthIsTaken)
{
    const auto linkOfLength = [] (std::size_t length) { return "brumo://" + std::string (length - 8, 'a'); };

    const std::pair<std::string, bool> cases[] {
        { linkOfLength (longestLink), true }, { linkOfLength (longestLink + 1), false },
        { linkOfLength (2000), false },       { "https://example.org/", false },
        { "BRUMO://example.org/", false },    { std::string ("brumo://example.org/\0page", 25), false },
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
    EXPECT_EQ (window.links, std::vector<std::string> { linkOfLength (longestLink) });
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
