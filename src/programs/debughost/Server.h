#pragma once

#include "engine/debug/SharedMemory.h"
#include "engine/debug/State.h"
#include "programs/debughost/Exports.h"

#include <miniplugin/effect.h>

#include <vector>

namespace ateliq::Debug
{

/// Runs an effect on the blocks that the plug-in puts into the shared state.
///
/// It catches nothing. An exception that leaves the effect ends the process with the stack as it was at the throw,
/// which is where the debugger then stops.
class Server
{
public:
    Server (SharedMemory<State>&, const Exports&);

    /// Makes the effect as soon as its breakpoints are set, and serves until the process is killed.
    [[noreturn]] void run();

private:
    void serve();
    void notify (const State::QueuedEvent&);
    void process (std::uint32_t numFrames);
    void handOverDebugData();

    MiniPlugin::Control* controls() const { return effect->parameters.controls; }
    std::uint32_t numControls() const { return std::min (effect->parameters.count, State::numParameters); }

    SharedMemory<State>& shared;
    State& state;
    const Exports exports;
    MiniPlugin::Effect* effect = nullptr;

    /// The effect works on these, so that running over the end of a buffer does not land in the shared state.
    std::vector<float> inputs[2], outputs[3];
};

} // namespace ateliq::Debug
