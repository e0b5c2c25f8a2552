#include "platform/DesktopLinks.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace ateliq::platform
{
namespace
{

/// What a window answers once it has the link.
constexpr char taken = 1;

/// How long a sender may take to write its link, and a window to answer. A window that is stopped in a debugger,
/// say, is passed over for the one opened before it.
constexpr int patienceMilliseconds = 5000;

/// Those that come while this many are being read wait in the socket's queue.
constexpr std::size_t mostSendersAtOnce = 64;

std::optional<sockaddr_un> addressOf (const std::filesystem::path& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;

    if (path.native().size() >= sizeof address.sun_path)
        return {};

    std::memcpy (address.sun_path, path.c_str(), path.native().size() + 1);
    return address;
}

const sockaddr* asSocketAddress (const sockaddr_un& address)
{
    return reinterpret_cast<const sockaddr*> (&address);
}

/// The sockets of the open windows, and one that does not listen yet, which senders pass over.
constexpr std::string_view socketExtension = ".socket", unfinishedExtension = ".opening";

/// Begins with the time, so that the names sort in the order in which the windows were opened, and then names the
/// window's process. The extension is left to the caller.
std::string newSocketName()
{
    static std::atomic<unsigned> windowsOfThisProcess;

    timespec now {};
    ::clock_gettime (CLOCK_REALTIME, &now);
    const auto nanoseconds =
        static_cast<unsigned long long> (now.tv_sec) * 1'000'000'000ULL + static_cast<unsigned long long> (now.tv_nsec);

    std::array<char, 64> name {};
    std::snprintf (name.data(), name.size(), "%020llu-%d-%u", nanoseconds, static_cast<int> (::getpid()),
                   windowsOfThisProcess++);
    return name.data();
}

/// True once the process that made this socket, as its name tells, has ended. A pid that has been taken again since
/// keeps the socket of a dead window: that is passed over, never removed while its window might be there.
bool hasOwnerEnded (const std::filesystem::path& socket)
{
    const auto name = socket.filename().native();
    const auto dash = name.find ('-');
    char* end = nullptr;
    const auto owner = dash == std::string::npos ? 0 : std::strtol (name.c_str() + dash + 1, &end, 10);

    return owner > 0 && end != nullptr && *end == '-' && ::kill (static_cast<pid_t> (owner), 0) != 0 && errno == ESRCH;
}

void setPatience (int socket)
{
    const timeval patience { patienceMilliseconds / 1000, 0 };
    ::setsockopt (socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    ::setsockopt (socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
}

enum class Handing { taken, notTaken, refused };

/// The folder keeps others out already; this holds even where someone has loosened it since.
bool isOfThisUser (const Descriptor& connection)
{
    ucred peer {};
    socklen_t size = sizeof peer;

    return connection && ::getsockopt (connection.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
           && peer.uid == ::geteuid();
}

Handing handOver (const std::filesystem::path& socket, std::string_view link)
{
    const auto address = addressOf (socket);
    const Descriptor connection (::socket (AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));

    if (! address || ! connection)
        return Handing::notTaken;

    setPatience (connection.get());

    // Nobody listens on the socket of a window whose process has died without taking it away.
    if (::connect (connection.get(), asSocketAddress (*address), sizeof *address) != 0)
        return errno == ECONNREFUSED ? Handing::refused : Handing::notTaken;

    char answer = 0;
    const auto sent = ::send (connection.get(), link.data(), link.size(), MSG_NOSIGNAL);

    return sent == static_cast<ssize_t> (link.size()) && ::recv (connection.get(), &answer, 1, 0) == 1
                   && answer == taken
               ? Handing::taken
               : Handing::notTaken;
}

/// Held by a program while it looks for a window to take its link and, finding none, starts to take links itself.
/// Without it two programs started at once would each find no window, and each open one. It goes with the process
/// too: one that dies as it starts keeps nobody waiting for longer than it lived.
class StartingTurn
{
public:
    explicit StartingTurn (const std::filesystem::path& linksFolder)
        : folder (linksFolder.empty() ? -1 : ::open (linksFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        // A turn that cannot be had holds nobody up: the program then opens a window of its own, as it always could.
        for (const auto deadline = std::chrono::steady_clock::now() + longestWait; folder && ! hasTurn;)
        {
            if (::flock (folder.get(), LOCK_EX | LOCK_NB) == 0)
                hasTurn = true;
            else if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
                break;
            else
                std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    }

    ~StartingTurn()
    {
        // Closing alone would leave the lock with any copy of the descriptor that a child has been given meanwhile.
        if (hasTurn)
            ::flock (folder.get(), LOCK_UN);
    }

    StartingTurn (const StartingTurn&) = delete;
    StartingTurn& operator= (const StartingTurn&) = delete;

private:
    /// A program holds its turn for the moment that it takes to hand over its link or to start listening. One that
    /// holds it for longer waits on a window that does not answer, or has stopped in its turn, in a debugger say, or
    /// hangs: those after it go on without a turn rather than wait with it.
    static constexpr auto longestWait = std::chrono::seconds (3);

    const Descriptor folder;
    bool hasTurn = false;
};

} // namespace

bool isDesktopLink (std::string_view link)
{
    // A link reaches the window as a C string: one with a zero in it would arrive cut. Nor do the help view and its
    // browser take bytes that are not text.
    return link.starts_with ("brumo://") && link.size() <= longestLink && link.find ('\0') == std::string_view::npos
           && isUtf8 (link);
}

std::optional<std::filesystem::path> findLinksFolder()
{
    const auto* runtime = std::getenv ("XDG_RUNTIME_DIR");
    const auto folder = runtime != nullptr && runtime[0] == '/'
                            ? std::filesystem::path (runtime) / "effect-ateliq"
                            : std::filesystem::path ("/tmp") / ("effect-ateliq-" + std::to_string (::geteuid()));

    ::mkdir (folder.c_str(), S_IRWXU);

    // Whoever else could reach in here could hand a window links, or stand in for one and take them.
    using FileStatus = struct stat;
    FileStatus status {};

    if (::lstat (folder.c_str(), &status) != 0 || ! S_ISDIR (status.st_mode) || status.st_uid != ::geteuid()
        || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return {};

    return folder;
}

LinkListener::LinkListener (std::function<void (const std::string&)> callback) : onLink (std::move (callback))
{
    const auto folder = findLinksFolder();

    if (! folder)
        return;

    const auto name = newSocketName();
    const auto socketPath = *folder / (name + std::string (socketExtension));
    const auto unfinishedPath = *folder / (name + std::string (unfinishedExtension));
    const auto address = addressOf (unfinishedPath);
    Descriptor listening (::socket (AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    Descriptor signal (::eventfd (0, EFD_CLOEXEC | EFD_NONBLOCK));

    if (! address || ! listening || ! signal
        || ::bind (listening.get(), asSocketAddress (*address), sizeof *address) != 0)
        return;

    // A sender that found the socket before it listened would be refused, and take the window for gone.
    if (::listen (listening.get(), SOMAXCONN) != 0 || ::rename (unfinishedPath.c_str(), socketPath.c_str()) != 0)
    {
        ::unlink (unfinishedPath.c_str());
        return;
    }

    path = socketPath;
    socket = std::move (listening);
    stopSignal = std::move (signal);
    listener = std::thread ([this] { listen(); });
}

LinkListener::~LinkListener()
{
    // Senders that come after this find no socket, and those in the queue are turned away when it closes.
    if (! path.empty())
        ::unlink (path.c_str());

    if (listener.joinable())
    {
        const std::uint64_t stop = 1;
        [[maybe_unused]] const auto written = ::write (stopSignal.get(), &stop, sizeof stop);
        listener.join();
    }

    cancelPendingUpdate();
}

void LinkListener::listen()
{
    using Clock = std::chrono::steady_clock;

    /// A connection whose link has not come yet. Many senders may be waiting at once, and none holds up the others.
    struct Sender
    {
        Descriptor connection;
        Clock::time_point deadline;
    };

    juce::Thread::setCurrentThreadName ("Desktop links");
    std::vector<Sender> senders;
    std::vector<pollfd> waiting;

    for (;;)
    {
        const short acceptMore = senders.size() < mostSendersAtOnce ? POLLIN : 0;
        waiting = { { stopSignal.get(), POLLIN, 0 }, { socket.get(), acceptMore, 0 } };
        auto timeout = -1;

        for (const auto& sender : senders)
        {
            waiting.push_back ({ sender.connection.get(), POLLIN, 0 });
            const auto left = std::chrono::ceil<std::chrono::milliseconds> (sender.deadline - Clock::now()).count();
            const auto wait = static_cast<int> (std::max<long long> (left, 0));
            timeout = timeout < 0 ? wait : std::min (timeout, wait);
        }

        if (::poll (waiting.data(), waiting.size(), timeout) < 0 && errno != EINTR)
            return;

        if (waiting[0].revents != 0)
            return;

        for (auto i = senders.size(); i-- > 0;)
        {
            if (waiting[i + 2].revents != 0)
                take (senders[i].connection.get());

            if (waiting[i + 2].revents != 0 || Clock::now() >= senders[i].deadline)
                senders.erase (senders.begin() + static_cast<std::ptrdiff_t> (i));
        }

        if ((waiting[1].revents & POLLIN) != 0)
            if (Descriptor connection (::accept4 (socket.get(), nullptr, nullptr, SOCK_CLOEXEC));
                isOfThisUser (connection))
                senders.push_back (
                    { std::move (connection), Clock::now() + std::chrono::milliseconds (patienceMilliseconds) });
    }
}

void LinkListener::take (int connection)
{
    // With MSG_TRUNC the length is that of the whole message, even where it did not fit.
    std::array<char, longestLink + 1> buffer {};
    const auto length = ::recv (connection, buffer.data(), buffer.size(), MSG_TRUNC | MSG_DONTWAIT);

    if (length < 0 || static_cast<std::size_t> (length) > longestLink)
        return;

    const std::string_view link (buffer.data(), static_cast<std::size_t> (length));

    if (! isDesktopLink (link))
        return;

    {
        const std::scoped_lock hold (newestLock);
        newest = link;
    }

    triggerAsyncUpdate();
    ::send (connection, &taken, 1, MSG_NOSIGNAL);
}

void LinkListener::handleAsyncUpdate()
{
    const auto link = [this]
    {
        const std::scoped_lock hold (newestLock);
        return std::exchange (newest, {});
    }();

    if (! link.empty())
        onLink (link);
}

bool sendLink (std::string_view link)
{
    const auto folder = isDesktopLink (link) ? findLinksFolder() : std::nullopt;

    if (! folder)
        return false;

    std::vector<std::filesystem::path> sockets;
    std::error_code error;

    for (std::filesystem::directory_iterator entry (*folder, error), end; ! error && entry != end;
         entry.increment (error))
    {
        if (entry->path().extension() == socketExtension)
            sockets.push_back (entry->path());
        else if (entry->path().extension() == unfinishedExtension && hasOwnerEnded (entry->path()))
            ::unlink (entry->path().c_str()); // Its process died as it opened the window.
    }

    std::sort (sockets.begin(), sockets.end(), std::greater<>());

    for (const auto& socket : sockets)
    {
        switch (handOver (socket, link))
        {
            case Handing::taken: return true;
            case Handing::refused:
                if (hasOwnerEnded (socket))
                    ::unlink (socket.c_str());

                break;

            case Handing::notTaken: break;
        }
    }

    return false;
}

std::unique_ptr<LinkListener> sendLinkOrListen (std::string_view link, std::function<void (const std::string&)> onLink)
{
    const auto folder = findLinksFolder();
    const StartingTurn turn (folder.value_or (std::filesystem::path()));

    if (sendLink (link))
        return {};

    return std::make_unique<LinkListener> (std::move (onLink));
}

} // namespace ateliq::platform
