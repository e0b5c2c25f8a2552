#pragma once

#include "support/AudioThread.h"
#include "support/BuildHost.h"
#include "toolchain/Debugger.h"

#include <stdexcept>

namespace ateliq::test
{

/// A debug build of a one-file project under the real lldb, without a window.
class DebugRun : public BuildHost
{
public:
    /// Builds the source, with a breakpoint on each line that ends in "// break". The debugger has not ticked yet.
    explicit DebugRun (const juce::String& text, const juce::String& fileName = "Probe.k")
        : lines (juce::StringArray::fromLines (text))
    {
        UpdateProjectFolder();
        file = writeSource (fileName, text);
        project.emplace (processor.type, file.getFileNameWithoutExtension());

        for (auto& source : project->sourcesInUse())
            for (int i = 0; i < lines.size(); ++i)
                if (source.file == file && lines[i].endsWith ("// break"))
                    source.document.toggleBreakpoint (i + 1);

        const Code::BuildMode mode { fileName.endsWith (".k") ? Code::Mode::brumo : Code::Mode::cpp, true };

        if (const auto outcome = build (*project, mode); ! outcome)
            throw std::runtime_error (outcome.output.toStdString());

        debugger.emplace (*project, mode, this);
    }

    /// Ticks the debugger until the condition holds.
    [[nodiscard]] bool tickUntil (const std::function<bool()>& condition)
    {
        return waitUntil (
            [&]
            {
                hasEnded = hasEnded || debugger->run();
                conversation += std::exchange (debugger->output, {});
                return condition();
            });
    }

    [[nodiscard]] bool runsRemotely()
    {
        return tickUntil (
            [this] { return debugger->getStatus() == "Debugging..." && ! debugger->has (Debug::State::starting); });
    }

    /// Ticks until it has stopped on the line with this text and the variables are there, and takes note of them.
    [[nodiscard]] bool stopsAt (const juce::String& text)
    {
        const auto hasStopped = tickUntil (
            [&]
            {
                return debugger->has (Debug::State::variablesUpdated)
                       && debugger->getStopLocation().file == file.getFileName()
                       && debugger->getStopLocation().line == lineOf (text);
            });
        debugger->getState()->clear (Debug::State::variablesUpdated);
        return hasStopped;
    }

    [[nodiscard]] bool ends()
    {
        return tickUntil ([this] { return hasEnded; });
    }

    int lineOf (const juce::String& text) const
    {
        const auto found = std::find_if (lines.begin(), lines.end(), [&] (auto& line) { return line.contains (text); });
        return static_cast<int> (found - lines.begin()) + 1;
    }

    void play() { audio.emplace (processor); }

    /// Ticks until the ones that `play` sends come out at this level.
    [[nodiscard]] bool plays (float level) { return tickUntil (audio->putsOut (level)); }

    juce::File file;
    std::optional<Code::Project> project;
    std::optional<Code::Debugger> debugger;
    juce::String conversation; ///< All that lldb has printed.
    std::optional<AudioThread> audio;

private:
    const juce::StringArray lines;
    bool hasEnded = false;
};

} // namespace ateliq::test
