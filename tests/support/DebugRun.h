#pragma once

#include "support/BuildHost.h"
#include "toolchain/Debugger.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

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
        return 1
               + (int) (std::find_if (lines.begin(), lines.end(), [&] (auto& line) { return line.contains (text); })
                        - lines.begin());
    }

    /// Starts an audio thread that sends short blocks of ones, under the callback lock as a host's wrapper does.
    void play()
    {
        audio = std::jthread (
            [this] (std::stop_token stop)
            {
                for (juce::AudioBuffer<float> block (2, 16); ! stop.stop_requested(); juce::Thread::sleep (1))
                {
                    for (int channel = 0; channel < 2; ++channel)
                        juce::FloatVectorOperations::fill (block.getWritePointer (channel), 1, block.getNumSamples());

                    const juce::ScopedLock lock (processor.getCallbackLock());
                    level = process (block).getSample (0, block.getNumSamples() - 1);
                    ++blocksPlayed;
                }
            });
    }

    /// Ticks until the audio thread has put out this level in a block that began after the call.
    [[nodiscard]] bool plays (float expected)
    {
        return tickUntil ([&, later = blocksPlayed + 2] { return blocksPlayed >= later && level == expected; });
    }

    juce::File file;
    std::optional<Code::Project> project;
    std::optional<Code::Debugger> debugger;
    juce::String conversation; ///< All that lldb has printed.

private:
    const juce::StringArray lines;
    bool hasEnded = false;
    std::atomic<float> level = 0;
    std::atomic<int> blocksPlayed = 0;
    std::jthread audio;
};

/// The living processes that were started with this `HOME` and whose name begins with the text.
inline std::vector<int> processesNamed (const juce::String& name)
{
    const auto variable = "HOME=" + juce::SystemStats::getEnvironmentVariable ("HOME", {}).toStdString() + '\0';
    const auto read = [] (const std::filesystem::path& path)
    {
        std::ostringstream text;
        text << std::ifstream (path).rdbuf();
        return text.str();
    };

    std::vector<int> ids;

    for (const auto& entry : std::filesystem::directory_iterator ("/proc"))
        if (read (entry.path() / "comm").starts_with (name.toStdString())
            && read (entry.path() / "environ").find (variable) != std::string::npos)
            ids.push_back (std::atoi (entry.path().filename().c_str()));

    return ids;
}

/// Whether lldb, its server and the debug host have all gone.
inline bool noDebuggerIsLeft()
{
    return processesNamed ("lldb").empty() && processesNamed ("debug-host").empty();
}

} // namespace ateliq::test
