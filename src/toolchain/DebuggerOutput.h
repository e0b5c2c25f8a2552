#pragma once

#include "toolchain/Location.h"

#include <optional>
#include <vector>

namespace ateliq::Code
{

/// Picks the reports out of what lldb and the debug host print, however it is cut into pieces.
class DebuggerOutput
{
public:
    struct Report
    {
        enum class Kind {
            ready,         ///< The debug host has loaded the library.
            notCreated,    ///< The library has made no effect, and the debug host is leaving.
            breakpointSet, ///< lldb has made the breakpoint `number`.
            stopped,       ///< The reason and the location follow in reports of their own.
            paused,        ///< The reason is a breakpoint or a step.
            crashed,       ///< The reason is an exception or a fatal signal.
            located,       ///< The stop is at `location`.
            resumed,
            exited,
            launchFailed
        };

        Kind kind;
        int number = 0;
        Location location {};

        bool operator== (const Report&) const = default;
    };

    /// The reports of the lines that this piece completes.
    std::vector<Report> read (const juce::String& piece);

private:
    std::optional<Report> readLine (const juce::String& line);
    std::optional<Report> readProcessLine (const juce::String& line);

    enum class Expecting { anything, reason, frame };

    /// What has come last of: a command's echo, and a stop after that echo.
    enum class Since { start, command, stopAfterCommand };

    juce::String unfinishedLine;
    Expecting expecting = Expecting::anything;
    Since since = Since::start;
    bool isLaunching = false;
};

} // namespace ateliq::Code
