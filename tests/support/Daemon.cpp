/*
 * Starts a child process, either a program or a function in a forked copy of the test, and makes
 * sure that it is ended and reaped. `isRunning` is what collects the exit status, so the other
 * queries go through it before they read `status`.
 */
#include "support/Daemon.h"

#include "support/Wait.h"

#include <chrono>
#include <csignal>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ateliq::test
{

Daemon::Daemon (const std::vector<std::string>& command, const std::string& log)
{
    // Built before the fork, so that the child need not allocate between fork and exec.
    std::vector<char*> arguments;
    arguments.reserve (command.size() + 1);

    for (const auto& word : command)
        arguments.push_back (const_cast<char*> (word.c_str()));

    arguments.push_back (nullptr);
    id = ::fork();

    if (id < 0)
        throw std::system_error (errno, std::generic_category(), "Cannot start " + command.front());

    // Only the parent returns. If the program cannot be started, the child exits with 127, which
    // shows up in `getExitCode` and not as an exception.
    if (id > 0)
        return;

    ::prctl (PR_SET_PDEATHSIG, SIGTERM);

    if (! log.empty())
    {
        const auto file = ::open (log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ::dup2 (file, STDOUT_FILENO);
        ::dup2 (file, STDERR_FILENO);
    }

    ::execvp (arguments.front(), arguments.data());
    ::_exit (127);
}

Daemon::Daemon (const std::function<int()>& body)
{
    id = ::fork();

    if (id < 0)
        throw std::system_error (errno, std::generic_category(), "Cannot fork");

    if (id > 0)
        return;

    // A crash that a test has provoked leaves no core file.
    const rlimit none {};
    ::setrlimit (RLIMIT_CORE, &none);
    ::prctl (PR_SET_PDEATHSIG, SIGTERM);
    ::_exit (body());
}

Daemon::~Daemon()
{
    using namespace std::chrono_literals;

    if (! isRunning())
        return;

    ::kill (id, SIGTERM);

    // Allows about three seconds for a clean end before SIGKILL.
    for (auto patience = 3000ms; patience > 0ms && isRunning(); patience -= 2ms)
        std::this_thread::sleep_for (2ms);

    if (isRunning())
    {
        ::kill (id, SIGKILL);
        ::waitpid (id, &status, 0);
    }
}

bool Daemon::isRunning()
{
    // A child can be reaped only once, so the end is remembered and `waitpid` is not called again.
    ended = ended || ::waitpid (id, &status, WNOHANG) != 0;
    return ! ended;
}

bool Daemon::hasSucceeded()
{
    // An empty result is not equal to 0, so a running or killed program has not succeeded.
    return getExitCode() == 0;
}

std::optional<int> Daemon::getExitCode()
{
    return ! isRunning() && WIFEXITED (status) ? std::optional (WEXITSTATUS (status)) : std::nullopt;
}

bool Daemon::endsWell()
{
    return waitUntil ([this] { return ! isRunning(); }) && hasSucceeded();
}

bool succeeds (const std::vector<std::string>& command, const std::string& log)
{
    // If the wait runs out, the temporary's destructor ends the program.
    return Daemon (command, log).endsWell();
}

} // namespace ateliq::test
