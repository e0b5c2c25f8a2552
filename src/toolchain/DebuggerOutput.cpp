#include "toolchain/DebuggerOutput.h"

#include "engine/debug/Protocol.h"
#include "toolchain/Lines.h"

#include <algorithm>
#include <cstdio>

namespace ateliq::Code
{
namespace
{

using Kind = DebuggerOutput::Report::Kind;

constexpr auto prompt = "(lldb) ";
constexpr auto digits = "0123456789";

/// No report is longer. It bounds what an effect that prints without line breaks makes us keep.
constexpr int maxLineLength = 16384;

struct StopReason
{
    const char* beginning;
    std::optional<Kind> kind;
};

/// The first that fits counts. Every signal that lldb stops for is fatal, but for those that merely interrupt.
constexpr StopReason stopReasons[] = { { "signal SIGSTOP", {} },    { "signal SIGTSTP", {} },
                                       { "signal SIGINT", {} },     { "signal SIGTRAP", Kind::paused },
                                       { "signal", Kind::crashed }, { "Exception", Kind::crashed },
                                       { "", Kind::paused } };

std::optional<Kind> classify (const juce::String& reason)
{
    return std::find_if (std::begin (stopReasons), std::end (stopReasons),
                         [&] (const StopReason& candidate) { return reason.startsWith (candidate.beginning); })
        ->kind;
}

/// Long enough for any line, breakpoint or process, and short enough to calculate with.
bool isNumber (const juce::String& text)
{
    constexpr auto mostDigits = 7;
    return text.isNotEmpty() && text.length() <= mostDigits && text.containsOnly (digits);
}

/// Reads the " at file:line:column" with which a frame's line ends. The arguments before it may hold any text.
std::optional<DebuggerOutput::Report> readLocation (const juce::String& line)
{
    const auto place = line.fromLastOccurrenceOf (" at ", false, false).upToFirstOccurrenceOf (" [", false, false);
    const auto parts = juce::StringArray::fromTokens (place, ":", {});

    if (! line.contains (" at ") || parts[0].isEmpty() || ! isNumber (parts[1]))
        return {};

    const auto column = isNumber (parts[2]) ? parts[2].getIntValue() : 0;
    return { { Kind::located, 0, { parts[0], parts[1].getIntValue(), column } } };
}

} // namespace

std::vector<DebuggerOutput::Report> DebuggerOutput::read (const juce::String& piece)
{
    const auto text = unfinishedLine + piece;
    const int endOfLines = text.lastIndexOfChar ('\n') + 1;
    unfinishedLine = text.substring (endOfLines).getLastCharacters (maxLineLength);

    std::vector<Report> reports;

    for (const auto& line : Lines (text.substring (0, endOfLines), true))
        if (const auto report = readLine (line.text))
            reports.push_back (*report);

    return reports;
}

std::optional<DebuggerOutput::Report> DebuggerOutput::readLine (const juce::String& line)
{
    if (line.startsWith (prompt))
    {
        since = Since::command;
        isLaunching = line.endsWith ("process launch");
        return {};
    }

    if (line == Debug::notCreatedLine)
        return { { Kind::notCreated } };

    if (line.startsWith (Debug::readyPrefix))
        return { { Kind::ready } };

    if (isLaunching && line.startsWith ("error: "))
        return { { Kind::launchFailed } };

    if (line.startsWith ("Breakpoint "))
        if (const auto number =
                line.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (":", false, false);
            isNumber (number))
            return { { Kind::breakpointSet, number.getIntValue() } };

    if (line.startsWith (Debug::callerPrefix))
        return readLocation (line);

    if (expecting == Expecting::reason && line.contains ("stop reason = "))
    {
        expecting = Expecting::frame;
        const auto kind = classify (line.fromFirstOccurrenceOf ("stop reason = ", false, false));
        return kind.has_value() ? std::optional<Report> { { *kind } } : std::nullopt;
    }

    if (expecting == Expecting::frame && line.contains ("frame #"))
    {
        expecting = Expecting::anything;
        return readLocation (line);
    }

    return readProcessLine (line);
}

std::optional<DebuggerOutput::Report> DebuggerOutput::readProcessLine (const juce::String& line)
{
    // The effect's own output shares the pipe, so an unfinished line of it may stand in front.
    const auto rest = line.fromLastOccurrenceOf ("Process ", false, false);

    if (! line.contains ("Process ") || ! isNumber (rest.upToFirstOccurrenceOf (" ", false, false)))
        return {};

    const auto news = rest.fromFirstOccurrenceOf (" ", false, false);

    // The comings and goings of the debug host are of use to whoever reads the host's log.
    if (news != "stopped" && news != "resuming")
        std::puts (line.toRawUTF8());

    if (news.startsWith ("launched"))
        isLaunching = false;

    if (news == "stopped")
    {
        expecting = Expecting::reason;

        if (since == Since::command)
            since = Since::stopAfterCommand;

        return { { Kind::stopped } };
    }

    // lldb prints a command's answer and the stops from different threads. When the next breakpoint is only a
    // sample away, its report can overtake the answer to the "continue" that led there.
    if (news == "resuming" && since != Since::stopAfterCommand)
        return { { Kind::resumed } };

    if (news.startsWith ("exited") || news == "detached")
        return { { Kind::exited } };

    return {};
}

} // namespace ateliq::Code
