#include "platform/Process.h"

#include "platform/Paths.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ateliq::platform
{
namespace
{

// A host that ignores SIGCHLD, or collects every child itself, takes the exit status away before we can ask for it.
// So a program of ours stands in between and reports the wait status through a pipe. A shell could do that too, but
// it would pass off a program that exits with 130 as one that SIGINT has killed.
constexpr int reportDescriptor = 3;

const std::string& supervisor()
{
    static const auto path = resourcesFolder().getChildFile ("supervisor").getFullPathName().toStdString();
    return path;
}

struct Pipe
{
    Pipe()
    {
        if (std::array<int, 2> ends {}; pipe2 (ends.data(), O_CLOEXEC) == 0)
        {
            reader = aboveChildsOwn (Descriptor (ends[0]));
            writer = aboveChildsOwn (Descriptor (ends[1]));
        }
    }

    /// If the host has closed a standard stream, a new pipe gets one of the numbers that the child's are moved to.
    static Descriptor aboveChildsOwn (Descriptor end)
    {
        return Descriptor (fcntl (end.get(), F_DUPFD_CLOEXEC, reportDescriptor + 1));
    }

    bool isOpen() const { return reader && writer; }

    Descriptor reader, writer;
};

Descriptor withoutWaiting (Descriptor end)
{
    fcntl (end.get(), F_SETFL, O_NONBLOCK);
    return end;
}

std::vector<std::string> environmentWith (std::vector<std::string> variables)
{
    const auto added = static_cast<std::ptrdiff_t> (variables.size());

    for (auto** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
    {
        const std::string_view variable (*entry);
        const auto name = variable.substr (0, variable.find ('=') + 1);

        if (std::none_of (variables.begin(), variables.begin() + added, [&] (auto& v) { return v.starts_with (name); }))
            variables.emplace_back (variable);
    }

    return variables;
}

std::vector<char*> pointersTo (std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve (texts.size() + 1);

    for (auto& text : texts)
        pointers.push_back (text.data());

    pointers.push_back (nullptr);
    return pointers;
}

/// How a child is set up. Unlike a fork, spawning does not copy the host's page tables, which would stall its audio.
class Spawn
{
public:
    Spawn()
    {
        posix_spawn_file_actions_init (&actions);
        posix_spawnattr_init (&attributes);

        sigset_t signals;
        sigfillset (&signals);
        posix_spawnattr_setsigdefault (&attributes, &signals);
        sigemptyset (&signals);
        posix_spawnattr_setsigmask (&attributes, &signals);

        // A session of its own makes a group that can be killed as one, and keeps it off the host's terminal.
        posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);
    }

    ~Spawn()
    {
        posix_spawnattr_destroy (&attributes);
        posix_spawn_file_actions_destroy (&actions);
    }

    Spawn (const Spawn&) = delete;
    Spawn& operator= (const Spawn&) = delete;

    void connect (int childDescriptor, const Descriptor& end, bool wanted)
    {
        if (wanted)
            posix_spawn_file_actions_adddup2 (&actions, end.get(), childDescriptor);
        else
            posix_spawn_file_actions_addopen (&actions, childDescriptor, "/dev/null", O_RDWR, 0);
    }

    /// Returns an `errno` value.
    int run (const Process::Request& request, pid_t& id)
    {
        posix_spawn_file_actions_addclosefrom_np (&actions, reportDescriptor + 1);

        if (! request.folder.empty())
            posix_spawn_file_actions_addchdir_np (&actions, request.folder.c_str());

        std::vector arguments { supervisor() };
        arguments.insert (arguments.end(), request.arguments.begin(), request.arguments.end());
        auto environment = environmentWith (request.environment);

        return posix_spawn (&id, arguments.front().c_str(), &actions, &attributes, pointersTo (arguments).data(),
                            pointersTo (environment).data());
    }

private:
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

} // namespace

std::vector<std::filesystem::path> findPrograms (const std::string& name)
{
    const auto* variable = std::getenv ("PATH");
    const auto* searchPath = variable != nullptr ? variable : "/usr/local/bin:/usr/bin:/bin";
    std::istringstream folders (name.find ('/') == std::string::npos ? searchPath : ".");
    std::vector<std::filesystem::path> programs;

    for (std::string folder; std::getline (folders, folder, ':');)
    {
        std::error_code error;
        const auto file = std::filesystem::absolute (std::filesystem::path (folder) / name, error);

        // Its name is going to be shown, and JUCE could not hold one that is not UTF-8.
        if (isUtf8 (file.native()) && std::filesystem::is_regular_file (file, error)
            && access (file.c_str(), X_OK) == 0)
            programs.push_back (file);
    }

    return programs;
}

std::optional<std::filesystem::path> findProgram (const std::string& name)
{
    auto programs = findPrograms (name);
    return programs.empty() ? std::nullopt : std::optional (std::move (programs.front()));
}

std::error_code Process::start (const Request& request)
{
    Pipe inputPipe, outputPipe, reportPipe;

    if (! inputPipe.isOpen() || ! outputPipe.isOpen() || ! reportPipe.isOpen())
        return { errno, std::generic_category() };

    Spawn spawn;
    spawn.connect (STDIN_FILENO, inputPipe.reader, request.pipeInput);
    spawn.connect (STDOUT_FILENO, outputPipe.writer, request.pipeOutput);
    spawn.connect (STDERR_FILENO, outputPipe.writer, request.pipeErrors);
    spawn.connect (reportDescriptor, reportPipe.writer, true);

    if (const auto error = spawn.run (request, id))
        return { error, std::generic_category() };

    output = withoutWaiting (std::move (outputPipe.reader));
    report = withoutWaiting (std::move (reportPipe.reader));

    if (request.pipeInput)
    {
        input = withoutWaiting (std::move (inputPipe.writer));
        inputReader = std::move (inputPipe.reader);
    }

    return {};
}

void Process::collect (int waitOptions)
{
    if (id == 0 || exitCode)
        return;

    // This fails if the host has collected the child, which tells us just as well that it has ended.
    if (TEMP_FAILURE_RETRY (waitpid (id, nullptr, waitOptions)) == 0)
        return;

    // Without a report, the supervisor itself was killed.
    auto status = SIGKILL;
    std::array<char, 16> text {};

    if (const auto length = ::read (report.get(), text.data(), text.size()); length > 0)
        std::from_chars (text.data(), text.data() + length, status);

    if (WIFSIGNALED (status))
        fatalSignal = WTERMSIG (status);

    exitCode = fatalSignal ? killedBySignal + *fatalSignal : WEXITSTATUS (status);
}

std::optional<int> Process::getExitCode()
{
    collect (WNOHANG);
    return exitCode;
}

std::optional<std::string> Process::getFatalSignal()
{
    getExitCode();

    if (const auto* name = fatalSignal ? sigabbrev_np (*fatalSignal) : nullptr)
        return std::string ("SIG") + name;

    return std::nullopt;
}

void Process::kill()
{
    if (id != 0 && ! getExitCode() && killpg (id, SIGKILL) == 0)
        collect (0);
}

int Process::read (std::span<char> buffer)
{
    const auto count = ::read (output.get(), buffer.data(), buffer.size());
    return count >= 0 ? static_cast<int> (count) : errno == EAGAIN ? -1 : 0;
}

int Process::bytesAvailable() const
{
    int count = 0;
    ioctl (output.get(), FIONREAD, &count);
    return count;
}

void Process::waitForOutput() const
{
    pollfd request { output.get(), POLLIN, 0 };
    poll (&request, 1, -1);
}

int Process::write (std::string_view bytes)
{
    if (! input || getExitCode())
        return 0;

    return std::max (0, static_cast<int> (::write (input.get(), bytes.data(), bytes.size())));
}

} // namespace ateliq::platform
