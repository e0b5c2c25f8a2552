#pragma once

#include "engine/debug/Instance.h"
#include "engine/debug/SharedMemory.h"
#include "engine/debug/State.h"
#include "toolchain/Breakpoint.h"
#include "toolchain/Builder.h"
#include "toolchain/DebuggerOutput.h"
#include "toolchain/Location.h"

#include <vector>

namespace ateliq::Code
{

/// Runs the project's installed debug build under lldb, in a process of its own through which the plug-in's audio
/// then goes. It is stepped like a build, and stays at "Debugging..." until `stop`. Message thread only.
///
/// A run that cannot start or breaks off sets `failed`, with the reason in plain words in `output` and `getFailure`.
class Debugger final : public Builder
{
public:
    /// lldb, as an interactive program.
    class Tool final : public Builder::Tool
    {
    public:
        using Builder::Tool::Tool;

        /// Replaces `text` with what the program has printed since the last call. Sets `idle` when that was all.
        bool getOutput (juce::String& text) override;

        /// Sends commands. What the program cannot take yet follows with the next calls of `getOutput`.
        void write (const juce::String& commands);

    private:
        void flush();

        std::string unsent;
    };

    Debugger (Project&, BuildMode, Host*);

    /// Gives the audio back and kills lldb and the debug host, at whatever step.
    ~Debugger() override;

    juce::String getStatus() const override;
    bool isBusy() const override;

    /// One tick. Afterwards `output` holds what lldb has printed since the last one.
    bool run() override;

    void addBreakpoint (const Breakpoint&);
    void removeBreakpoint (const Breakpoint&);

    /// Runs on from a breakpoint.
    void resume();

    /// Gives the audio back at once and lets the next ticks end the run. False when it was ending already.
    bool stop();

    /// Sends a line that the user has typed to lldb.
    void input (const juce::String& command);

    /// Acts on a piece of lldb's output, which may begin and end anywhere.
    void handleOutput (const juce::String& text);

    /// Brings `location` up to date with `getStopLocation`, and returns whether that changed it.
    bool getLocation (Location& location) const;

    /// Where the project's code has stopped. Empty while it runs.
    const Location& getStopLocation() const { return stopLocation; }

    /// Null when the system would not give us one.
    Debug::State* getState() const { return shared.getState(); }

    /// Whether there is a state and it has any of these flags, such as `Debug::State::paused`.
    bool has (std::uint32_t flags) const { return getState() != nullptr && getState()->has (flags); }

    /// One sentence for the user on why the run has `failed`.
    const juce::String& getFailure() const { return failure; }

private:
    /// A breakpoint and what lldb calls it.
    struct SentBreakpoint
    {
        Breakpoint breakpoint;
        int number;
    };

    void init();
    void start();
    void attach();
    void debugging();
    void detach();
    void quit();

    void handle (const DebuggerOutput::Report&, Debug::State&);
    void hostIsReady();
    void hostHasStopped();
    void hostHasExited();
    void toolHasEnded();
    void breakOff (const juce::String& reason);

    void forgetVariables();
    void send (const juce::String& command);
    const SentBreakpoint* findSent (const Breakpoint&) const;
    int lastSentNumber() const;

    Debug::SharedMemory<Debug::State> shared;
    Debug::Instance* instance = nullptr; ///< While it is attached.
    DebuggerOutput reader;
    Location stopLocation;
    std::vector<SentBreakpoint> breakpoints;
    int lastConfirmedNumber = 0;
    bool isHostReady = false;
    bool isEnding = false;
    juce::String failure;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Debugger)
};

} // namespace ateliq::Code
