#pragma once

#include "engine/CarryOver.h"
#include "engine/debug/Instance.h"
#include "platform/FolderLock.h"
#include "toolchain/ChildProcess.h"
#include "toolchain/CommandLines.h"
#include "toolchain/Host.h"
#include "toolchain/Mode.h"
#include "toolchain/Template.h"
#include "toolchain/TextEncoding.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ateliq::Code
{

/// Turns a project into an installed, loaded mini plugin, one step for each call of `run`. Message thread only.
///
/// All projects share some object files, so builds in one projects folder take turns, also across processes.
/// One that has to wait for another stays at "Initialising...".
class Builder
{
public:
    struct Task
    {
        const char* description; ///< The status text while this is the current step.
        std::function<void()> step;
    };

    /// One run of a program whose output is collected as text.
    class Tool : public ChildProcess
    {
    public:
        Tool (const juce::String& tool, const juce::StringArray& arguments, int streamFlags, const Surroundings& = {});

        /// Appends what the program has printed since the last call, without waiting and without ever splitting
        /// a character. Returns whether `text` holds anything.
        virtual bool getOutput (juce::String& text);

        const juce::String command; ///< The whole command line, for people to read.
        bool idle = false;          ///< For an interactive program: it has nothing more to say and awaits input.

    private:
        Utf8Decoder decoder;
    };

    /// Keeps the pipeline at its current step: until further notice, or while the timer runs.
    class Pause : public juce::Timer
    {
    public:
        enum class State { idle, hold, showingSuccess };

        bool isActive() const { return state == State::hold || isTimerRunning(); }

        /// Ends the pause.
        void timerCallback() override;

        State state = State::idle;
    };

    /// Without a host the library is installed but not loaded.
    Builder (Project&, BuildMode, Host*);

    /// Kills a tool that is still running.
    virtual ~Builder();

    /// The description, followed by " failed." if it did.
    virtual juce::String getStatus() const;

    /// Whether the current step is still under way.
    virtual bool isBusy() const;

    /// One tick, which never waits. Returns true when the pipeline has finished or failed.
    virtual bool run();

    juce::String description() const;

    /// `current` as a fraction of the index of the last step.
    double getProgress() const;

    std::vector<Task> tasks;
    int current = -1; ///< -1 before the first step, the number of steps after the last.
    const BuildMode mode;
    bool failed = false;
    juce::String output; ///< What the tools have printed, and why a step failed. The console takes it away.

    /// The shared "include.o" may date from another version of the plug-in, until this process has compiled it.
    static inline std::atomic<bool> refreshIncludes { true };

protected:
    /// Whether the pipeline has failed or has no step left.
    bool isFinished() const;

    /// For a tool that has ended: takes the rest of its output, fails the step unless it succeeded, and deletes it.
    void finishTool();

    /// Starts the next step, unless the pipeline is finished. Returns `isFinished`.
    bool advance();

    /// Fails the current step, with a line in `output` that says why.
    void fail (const juce::String& reason);

    /// The processor's end of a debugging run, if there is a processor.
    Debug::Instance* findDebugInstance() const;

    /// Keeps the mini plugin from running in this process for as long as `standby` lives.
    void standBy();

    Project& project;
    Host* const host;
    const juce::File workFolder;  ///< The project's folder, in which the tools run.
    const juce::File buildFolder; ///< Where the library is installed.
    std::unique_ptr<Tool> tool;
    Pause pause;
    std::optional<Debug::Instance::Standby> standby;

private:
    void save();
    void compileEffect();
    void compileSynth();
    void compileNote();
    void includes();
    void link();
    void clean();
    void install();
    void wait();

    void compilePlugin();
    void startCompiler (const juce::StringArray& arguments, const juce::String& object = {});
    void removeObjects();

    const CommandLines commandLines;
    const ControlSnapshot parameters;
    platform::FolderLock turn;
    bool compilingIncludes = false;

    juce::File compiling;            ///< The object file that the running compiler makes in `workFolder`, if any.
    std::vector<juce::File> objects; ///< Those that this build has made there, to be removed however it ends.

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Builder)
};

} // namespace ateliq::Code
