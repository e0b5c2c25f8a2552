#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace ateliq::test
{

/// A program that runs in the background of a test and ends with this object, or with the test if that crashes.
class Daemon
{
public:
    /// What the program prints goes to the file `log`, or else where the test's own output goes.
    explicit Daemon (const std::vector<std::string>& command, const std::string& log = {});

    /// A copy of the test process that runs the function and exits with its result.
    explicit Daemon (const std::function<int()>& body);
    ~Daemon();

    Daemon (const Daemon&) = delete;
    Daemon& operator= (const Daemon&) = delete;

    pid_t getId() const { return id; }
    bool isRunning();

    /// True when the program has ended by itself with the exit code 0.
    bool hasSucceeded();

    /// Waits for the program to end, and says whether it has succeeded.
    bool endsWell();

    /// The code with which the program has ended by itself. None while it runs, or after a signal has ended it.
    std::optional<int> getExitCode();

private:
    pid_t id = 0;
    int status = 0;
    bool ended = false;
};

/// Runs the program to its end, and says whether it has succeeded. The log is as for a `Daemon`.
bool succeeds (const std::vector<std::string>& command, const std::string& log = {});

} // namespace ateliq::test
