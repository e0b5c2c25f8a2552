#pragma once

#include "engine/debug/Memory.h"

#include <brumo/console.h>
#include <brumo/graph.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace ateliq::Debug
{

/// The variables of the frame at which the debugger has stopped.
using VariablesLog = Memory<8388608>;

/// What the plug-in shares with the debug host, the process in which a mini plugin runs while it is debugged.
///
/// It is never constructed, only mapped, and starts as zeros. The code under the debugger can write anywhere in it,
/// so no index, count or length that is read from it may be trusted, and nothing virtual may be called on it.
struct State
{
    static constexpr std::uint32_t maxFrames = 16384;
    static constexpr std::uint32_t numParameters = 128;
    static constexpr std::uint32_t maxEvents = 128;

    /// The bits of `flags`.
    enum Flag : std::uint32_t {
        stopped = 0x1,           ///< The debug host stands still, for whatever reason.
        exception = 0x2,         ///< It has crashed. Stays set for the rest of the run.
        timedOut = 0x4,          ///< It owes the answer to a block.
        paused = 0x8,            ///< It has stopped at a breakpoint or after a step, and can be resumed.
        starting = 0x10,         ///< It is not ready yet.
        aborted = 0x80,          ///< The run is over.
        variablesUpdated = 0x100 ///< `variables` holds values that nobody has shown yet.
    };

    template <int numChannels>
    struct AudioBlock
    {
        std::uint32_t channelCount;
        std::uint32_t frameCount;
        float samples[numChannels][maxFrames];
    };

    /// One thing for the debug host to do.
    struct QueuedEvent
    {
        enum class Type : std::uint32_t { audio, control, preset };

        Type type = Type::audio;
        std::uint32_t index = 0; ///< Of the control or the preset; for audio, the number of frames.
        float value = 0;
        char reserved[56] {};
    };

    /// Whether any of these flags is set.
    bool has (std::uint32_t someFlags) const { return (flags & someFlags) != 0; }
    void set (std::uint32_t someFlags) { flags |= someFlags; }
    void clear (std::uint32_t someFlags) { flags &= ~someFlags; }

    AudioBlock<2>& currentInput() { return inputAudio[inputIndex & 1]; }
    AudioBlock<1>& currentDebugAudio() { return debugAudio[debugIndex & 1]; }

    AudioBlock<2> inputAudio[2]; ///< The debug host replaces the input with its output.
    std::uint32_t inputIndex;
    AudioBlock<1> debugAudio[2];
    std::uint32_t debugIndex;
    float parameters[numParameters]; ///< The controls' raw values, there and back.
    float sampleRate;
    char reserved[924];
    std::uint32_t eventCount;
    QueuedEvent events[maxEvents];
    std::atomic<std::uint32_t> flags;
    char reservedAfterFlags[8];
    VariablesLog variables;
    brumo::Graph graph;
    brumo::Console console;
};

static_assert (std::atomic<std::uint32_t>::is_always_lock_free);

// The graph's table of virtual functions makes `offsetof` an extension of the compiler's.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winvalid-offsetof"
static_assert (offsetof (State, inputIndex) == 262160);
static_assert (offsetof (State, debugAudio) == 262164);
static_assert (offsetof (State, debugIndex) == 393252);
static_assert (offsetof (State, parameters) == 393256);
static_assert (offsetof (State, eventCount) == 394696);
static_assert (offsetof (State, events) == 394700);
static_assert (offsetof (State, flags) == 403404);
static_assert (offsetof (State, variables) == 403416);
static_assert (offsetof (State, graph) == 8792040);
static_assert (offsetof (State, console) == 11614720);
static_assert (sizeof (State) == 11631112);
#pragma clang diagnostic pop

} // namespace ateliq::Debug
