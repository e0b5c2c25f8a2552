#pragma once

#include "engine/debug/EventQueue.h"
#include "engine/debug/SharedMemory.h"
#include "engine/debug/State.h"

#include <miniplugin/records.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace ateliq::Debug
{

/// The plug-in's end of a debugging run: while a shared state is attached, the audio goes through the debug host.
///
/// The audio thread is not held at a breakpoint. It has the host's locks, and a host that waited for them on its main
/// thread would never let the user reach Resume or Stop. So it leaves the block with the debug host, and passes the
/// audio through until the answer has come.
class Instance
{
public:
    /// While one of these lives, the mini plugin is not run in this process and the audio passes through.
    ///
    /// It bridges the ticks from a debug build's load to its attachment. The crash that the user wants to find
    /// would otherwise happen right here, and take the host with it.
    class Standby
    {
    public:
        explicit Standby (Instance& instanceToHold) : instance (instanceToHold) { ++instance.standbys; }
        ~Standby() { --instance.standbys; }

    private:
        Instance& instance;

        JUCE_DECLARE_NON_COPYABLE (Standby)
    };

    Instance();
    virtual ~Instance();

    /// Attaches a shared state, or none. Waits for the block under way, which `State::aborted` cuts short.
    /// Afterwards the previous state is no longer touched. Message thread.
    virtual void setDebug (SharedMemory<State>*);

    bool isAttached() const { return attached; }

    /// What the debug host has handed out. These point to checked copies, which outlast the run. Audio thread.
    int getDebugAudio (const float*& samples);
    brumo::Graph* getDebugGraph();
    brumo::Console* getDebugConsole();

protected:
    /// False during a run and on standby. Code that has crashed in the debug host stays out until `forgetCrash`.
    bool mayRunLocally() const { return standbys == 0 && ! attached && ! hasCrashed; }
    void forgetCrash() { hasCrashed = false; }

    /// Runs one block in the debug host, with the values of `controls` (which may be null), and takes back those that
    /// the effect changes. False when the audio only passed through, because the host is starting, late or has crashed.
    /// Nothing when no state is attached. Audio thread.
    std::optional<bool> processRemotely (const float* const* input, float* const* output, int numSamples,
                                         MiniPlugin::Parameters* controls, float sampleRate);

    /// Sends a notification along with the next block. False when no state is attached. Any thread.
    bool queueControl (int index, float value);
    bool queuePreset (int index);

private:
    using Clock = std::chrono::steady_clock;

    struct Results;

    bool queue (const EventQueue::Event&);
    bool exchange (State&, std::array<const float*, 2> input, std::array<float*, 2> output, std::uint32_t numFrames,
                   MiniPlugin::Parameters*);
    void send (State&, std::array<const float*, 2> input, std::uint32_t numFrames, const MiniPlugin::Parameters*);
    bool awaitReply (State&);
    bool checkDeadline (State&);
    void takeResults (State&, MiniPlugin::Parameters*);

    std::mutex lock; ///< Held by the audio thread for as long as it works on `memory`.
    SharedMemory<State>* memory = nullptr;
    std::atomic<bool> attached { false };
    std::atomic<bool> hasCrashed { false };
    std::atomic<int> standbys { 0 };
    bool isReplyOwed = false;
    Clock::time_point deadline; ///< For that reply.

    EventQueue events;
    std::array<float, State::numParameters> sentValues {};
    std::unique_ptr<Results> results; ///< Made for the first run.
};

} // namespace ateliq::Debug
