/*
 * Drives an interactive lldb and mirrors what it reports into a state block in shared memory. The
 * constructor lists the steps; run() drains lldb's output through handleOutput() into handle(),
 * and then advances unless isBusy() holds it back. Commands go the other way, from send() through
 * input() to Tool::write(). Once stop() has set isEnding, reports are dropped and the steps before
 * detach() start nothing more, so that the run falls through to quit().
 */
#include "toolchain/Debugger.h"

#include "engine/ErrorText.h"
#include "engine/PluginAudioProcessor.h"
#include "engine/debug/Protocol.h"
#include "platform/Files.h"
#include "toolchain/LldbCommandLine.h"

namespace ateliq::Code
{
namespace
{

using State = Debug::State;
using Kind = DebuggerOutput::Report::Kind;

constexpr auto lineEnd = "\r\n";

} // namespace

// Flushes first, so that leftover commands go out even while lldb prints nothing. A nonzero peek
// afterwards means that more output is waiting, which keeps isBusy() from letting the next step
// begin.
bool Debugger::Tool::getOutput (juce::String& text)
{
    flush();
    text.clear();
    Builder::Tool::getOutput (text);
    idle = peekProcessOutput() == 0;
    return text.isNotEmpty();
}

// Clears idle at once, so that no step follows a command before a later getOutput() has found the
// pipe empty.
void Debugger::Tool::write (const juce::String& commands)
{
    idle = false;
    unsent += commands.toStdString();
    flush();
}

// Bytes that were not taken stay at the front and keep their order: of 10 with 6 written, the last
// 4 lead the next attempt.
void Debugger::Tool::flush()
{
    const auto written = writeProcessInput (unsent.data(), static_cast<int> (unsent.size()));
    unsent.erase (0, static_cast<size_t> (written));
}

//======================================================================================================================

Debugger::Debugger (Project& projectToDebug, BuildMode buildMode, Host* window)
    : Builder (projectToDebug, buildMode, window),
      shared (platform::SharedBlock::makePrivateName (Debug::blockPrefix))
{
    tasks = { { "Initialising...", [this] { init(); } }, { "Starting...", [this] { start(); } },
              { "Attaching...", [this] { attach(); } },  { "Debugging...", [this] { debugging(); } },
              { "Detaching...", [this] { detach(); } },  { "Stopping...", [this] { quit(); } } };

    project.updateBreakpoints();
    standBy();

    // Without the block the run still gets to init(), which reports the failure through
    // breakOff().
    if (! shared.create())
        return;

    getState()->flags = State::starting;

    if (auto* processor = host != nullptr ? host->getProcessor() : nullptr)
        getState()->sampleRate = static_cast<float> (processor->getSampleRate());
}

Debugger::~Debugger()
{
    detach();
}

// A stop sets the stopped flag at once, while paused or exception follows with lldb's reason. The
// more telling flags are therefore asked first.
juce::String Debugger::getStatus() const
{
    if (has (State::paused))
        return "Debugging paused.";

    if (has (State::exception))
        return "Debugging exception.";

    if (has (State::stopped))
        return "Debugging stopped.";

    return Builder::getStatus();
}

bool Debugger::isBusy() const
{
    if (isFinished())
        return false;

    // An effect that prints without end would keep lldb from ever being idle, and the user from stopping it.
    return pause.isActive() || (! isEnding && tool != nullptr && tool->isRunning() && ! tool->idle);
}

bool Debugger::run()
{
    if (tool != nullptr)
    {
        // Asked first, so that the output which follows is the last.
        const bool hasEnded = ! tool->isRunning();

        if (tool->getOutput (output))
            handleOutput (output);

        if (hasEnded)
            toolHasEnded();
    }

    return ! isBusy() && advance();
}

//== The steps =========================================================================================================

void Debugger::init()
{
    if (isEnding)
        return;

    if (getState() == nullptr)
        return breakOff ("Cannot debug: the system has no shared memory to spare.");

    juce::StringArray sources;

    for (const auto& source : project.sourcesInUse())
        sources.add (source.file.getFileName());

    const LldbCommandLine lldb (platform::childOf (buildFolder, project.name + ".dylib"), sources, shared.name);

    if (! lldb.program.existsAsFile())
        return breakOff ("Cannot debug: lldb is not installed.");

    tool = std::make_unique<Tool> (lldb.program.getFullPathName(), lldb.arguments,
                                   Tool::wantStdOut | Tool::wantStdErr | Tool::wantStdIn,
                                   Tool::Surroundings { workFolder, lldb.environment });
}

void Debugger::start()
{
    if (! isEnding)
        send ("process launch");
}

void Debugger::attach()
{
    instance = isEnding ? nullptr : findDebugInstance();

    if (instance != nullptr)
        instance->setDebug (&shared);
}

void Debugger::debugging()
{
    // Keeps the run at this step until stop() calls pause.timerCallback().
    if (! isEnding)
        pause.state = Pause::State::hold;
}

// Called by its step, by stop() and by the destructor, so it must bear repetition. The aborted
// flag keeps a second call from judging the timeout again, and the exchange sends setDebug
// (nullptr) once per attachment. A timeout while paused is not taken for an endless loop.
void Debugger::detach()
{
    if (auto* state = getState())
    {
        // An effect that still owes a block is in an endless loop, which must not come back to the host's own thread.
        if (! state->has (State::aborted | State::paused) && state->has (State::timedOut))
            state->set (State::exception);

        state->set (State::aborted);
        state->clear (State::stopped | State::paused);
    }

    stopLocation.clear();

    if (instance != nullptr)
        std::exchange (instance, nullptr)->setDebug (nullptr);

    standby.reset();
}

void Debugger::quit()
{
    if (isHostReady)
        send ("process kill");

    send ("quit");
}

//== What the user does ================================================================================================

void Debugger::addBreakpoint (const Breakpoint& breakpoint)
{
    // A breakpoint set before lldb starts can be skipped here, since hostIsReady() goes through
    // project.breakpoints.
    if (tool == nullptr)
        return;

    if (const auto* sent = findSent (breakpoint))
        return send ("breakpoint enable " + juce::String (sent->number));

    // Breakpoints that the user sets at the prompt use up numbers too.
    breakpoints.push_back ({ breakpoint, std::max (lastConfirmedNumber, lastSentNumber()) + 1 });
    // The number stored above is a forecast of the one lldb will assign: with 2 sent last and 3
    // confirmed from the prompt, this breakpoint becomes 4.
    send ("breakpoint set -f " + quoteForLldb (breakpoint.file.getFileName()) + " -l "
          + juce::String (breakpoint.line));
}

// Disables rather than deletes, so that the stored number stays valid and addBreakpoint() can
// enable it again.
void Debugger::removeBreakpoint (const Breakpoint& breakpoint)
{
    if (const auto* sent = findSent (breakpoint))
        send ("breakpoint disable " + juce::String (sent->number));
}

void Debugger::resume()
{
    stopLocation.clear();
    forgetVariables();

    // A timeout left over from the pause would make detach() take the running effect for an
    // endless loop. The stopped and paused flags wait for lldb's own report.
    if (auto* state = getState())
        state->clear (State::timedOut);

    send ("thread continue");
}

bool Debugger::stop()
{
    // Only the first call gets past the exchange, so breakOff(), hostHasExited() and
    // toolHasEnded() may each call this in turn.
    if (isFinished() || std::exchange (isEnding, true))
        return false;

    detach();
    pause.timerCallback();
    return true;
}

void Debugger::input (const juce::String& command)
{
    // The cast relies on init() making the tool as a Debugger::Tool. Text from send() already has
    // its line end and gains no second one.
    if (tool != nullptr)
        static_cast<Tool&> (*tool).write (command.endsWithChar ('\n') ? command : command + lineEnd);
}

bool Debugger::getLocation (Location& location) const
{
    return std::exchange (location, stopLocation) != stopLocation;
}

//== What lldb reports =================================================================================================

void Debugger::handleOutput (const juce::String& text)
{
    // The conditions are asked again for each report, because handling one, such as an exit, can
    // end the run in the middle of a piece.
    for (const auto& report : reader.read (text))
        if (getState() != nullptr && ! isEnding)
            handle (report, *getState());
}

void Debugger::handle (const DebuggerOutput::Report& report, State& state)
{
    switch (report.kind)
    {
        case Kind::ready: hostIsReady(); break;
        // With three breakpoints sent, the starting flag stays until number 3 is confirmed. With
        // none, 0 >= 0 clears it as soon as the host is ready.
        case Kind::breakpointSet: lastConfirmedNumber = std::max (lastConfirmedNumber, report.number); break;
        case Kind::stopped: hostHasStopped(); break;
        case Kind::paused: state.set (State::paused); break;
        case Kind::crashed: state.set (State::exception); break;
        case Kind::located: stopLocation = report.location; break;
        case Kind::resumed: state.clear (State::stopped | State::paused); break;
        case Kind::exited: hostHasExited(); break;
        case Kind::launchFailed: breakOff ("Cannot debug: lldb could not start the debug host."); break;
        case Kind::notCreated: breakOff (describe (Library::Error::createFailed)); break;
    }

    // The effect is not made before its breakpoints are in place, or one in its constructor would be missed.
    if (isHostReady && lastConfirmedNumber >= lastSentNumber())
        state.clear (State::starting);
}

void Debugger::hostIsReady()
{
    isHostReady = true;
    // The block's name went out in lldb's environment, so it has to last until the debug host has
    // reported.
    shared.removeNames();

    // The user may have clicked in the gutter while lldb was starting.
    project.updateBreakpoints();

    for (const auto& breakpoint : project.breakpoints)
        addBreakpoint (breakpoint);
}

// Clears paused itself, because the reader leaves out a resumed report that the next stop has
// overtaken. The reason for this stop comes in a later report.
void Debugger::hostHasStopped()
{
    stopLocation.clear();
    forgetVariables();
    send (Debug::dumpCommand);

    getState()->clear (State::paused);
    getState()->set (State::stopped);
}

void Debugger::hostHasExited()
{
    // An exit after the ready report is an ordinary end, one before it a failed load. Resetting
    // the flag also spares quit() the kill command.
    if (std::exchange (isHostReady, false))
        stop();
    else
        breakOff ("Cannot debug: the plugin failed to load.");
}

void Debugger::toolHasEnded()
{
    // Killed, or told to quit at the prompt.
    if (tool->getExitCode() != 0 && ! isEnding)
        breakOff (("Debugging broke off. " + tool->getFailure()).trim());

    // Let go only after the exit code and failure text have been read. From here on send() has no
    // effect.
    tool.reset();
    stop();
}

//======================================================================================================================

void Debugger::breakOff (const juce::String& reason)
{
    // Comes first because it sets isEnding: an exit report that follows is then dropped and cannot
    // replace this reason.
    stop();
    failure = reason;
    fail (reason);
}

void Debugger::forgetVariables()
{
    if (auto* state = getState())
    {
        state->clear (State::variablesUpdated);
        state->variables.clear();
    }
}

void Debugger::send (const juce::String& command)
{
    input (command + lineEnd);
}

// The result points into the vector, so it must not be kept across a push_back().
const Debugger::SentBreakpoint* Debugger::findSent (const Breakpoint& breakpoint) const
{
    const auto found = std::find_if (breakpoints.begin(), breakpoints.end(),
                                     [&] (const SentBreakpoint& sent) { return sent.breakpoint == breakpoint; });

    return found != breakpoints.end() ? &*found : nullptr;
}

int Debugger::lastSentNumber() const
{
    // Each new number is higher than those before it, so the last entry has the highest.
    return breakpoints.empty() ? 0 : breakpoints.back().number;
}

} // namespace ateliq::Code
