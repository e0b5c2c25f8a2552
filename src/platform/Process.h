#pragma once

#include "platform/Descriptor.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace ateliq::platform
{

/// Each executable file of that name in the search path, in its order. A name with a "/" in it is looked for where it
/// says. A place whose name is not UTF-8 is passed over.
std::vector<std::filesystem::path> findPrograms (const std::string& name);

/// The first of them.
std::optional<std::filesystem::path> findProgram (const std::string& name);

/// A running program with pipes to it, whatever the host has done to its own signals and descriptors.
class Process
{
public:
    struct Request
    {
        std::vector<std::string> arguments;   ///< The first is the program's path.
        std::string folder;                   ///< Empty for the host's working directory.
        std::vector<std::string> environment; ///< "NAME=value", on top of the host's.
        bool pipeInput = false, pipeOutput = false, pipeErrors = false;
    };

    /// A program that a signal has ended reports this plus the signal's number, as a shell does.
    static constexpr int killedBySignal = 128;

    Process() = default;
    ~Process() { kill(); }

    /// Call this once.
    std::error_code start (const Request&);

    /// Nothing while the program runs. The call that finds it ended leaves no zombie.
    std::optional<int> getExitCode();

    /// What the signal that ended the program is called. Nothing if it still runs or has ended by itself.
    std::optional<std::string> getFatalSignal();

    /// Ends the program's whole process group, if the program still runs.
    void kill();

    /// What has arrived, without waiting: the number of bytes, 0 at the end of the output, and -1 for nothing yet.
    int read (std::span<char> buffer);
    int bytesAvailable() const;
    void waitForOutput() const;

    /// As much as the input pipe takes without waiting.
    int write (std::string_view bytes);

    /// The leader of the program's process group, which shares its standard streams.
    int getId() const { return id; }

private:
    void collect (int waitOptions);

    int id = 0;
    std::optional<int> exitCode, fatalSignal;
    Descriptor input, output, report;

    /// As long as the input pipe has a reader, writing to it cannot raise SIGPIPE in the host.
    Descriptor inputReader;
};

} // namespace ateliq::platform
