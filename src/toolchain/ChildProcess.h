#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace ateliq::platform
{
class Process;
}

namespace ateliq
{

/// Runs a program, with a channel to its input and reads that need not wait.
///
/// The program inherits none of the host's descriptors or signal settings. It does not outlive this object, and
/// neither do its own children, unless they have left its process group.
class ChildProcess
{
public:
    /// Output and errors share one pipe. A stream that is not wanted is connected to the null device.
    enum StreamFlags { wantStdOut = 1, wantStdErr = 2, wantStdIn = 4 };

    struct Surroundings
    {
        juce::File folder;             ///< The working directory; by default the host's.
        juce::StringArray environment; ///< "NAME=value", on top of the host's variables.
    };

    ChildProcess();
    virtual ~ChildProcess();

    /// Starts the first argument, found through the search path, and hands it the others that are not empty, as
    /// they are. A program that was started before is killed. After false, `getFailure` says why.
    bool start (const juce::StringArray& arguments, int streamFlags, const Surroundings& = {});

    /// Splits the command at white space. A part in double quotes stays together, and keeps its quotes.
    bool start (const juce::String& command, int streamFlags);

    bool isRunning() const;

    /// Reads until the buffer is full or the output has ended, and returns the number of bytes. With `nowait` it
    /// takes what is there, and returns -1 when that is nothing although the output is still open.
    int readProcessOutput (void* buffer, int size, bool nowait);

    /// Waits for the end of the output.
    juce::String readAllProcessOutput();

    /// How many bytes can be read without waiting.
    int peekProcessOutput() const;

    /// Never waits. Returns how many bytes the input channel took: none when the program has ended.
    int writeProcessInput (const void* data, int size);

    /// Ends the program and its children at once. Returns whether it has ended.
    bool kill();

    /// 0 before a start and while the program runs; 128 plus the signal if one killed it; 255 if it could not start.
    juce::uint32 getExitCode() const;

    /// A sentence on why the program could not start or what killed it. Empty if neither happened.
    juce::String getFailure() const;

    /// A process that has the program's streams open for as long as it runs, and leads its group. 0 without one.
    int getProcessId() const;

private:
    std::unique_ptr<platform::Process> process;
    juce::String program, startFailure;
};

} // namespace ateliq
