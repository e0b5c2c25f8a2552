#include "programs/debughost/Server.h"

#include "engine/debug/Protocol.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace ateliq::Debug
{
namespace
{

using EventType = State::QueuedEvent::Type;

constexpr float defaultSampleRate = 44100;
constexpr int idleMilliseconds = 100;

/// In the plug-in a failed call counts as a crash, so it does here, in the way that the debugger notices.
void expect (bool hasSucceeded, const char* function)
{
    if (hasSucceeded)
        return;

    std::printf ("Crash in %s() function.\n", function);
    std::abort();
}

float sampleRateOf (const State& state)
{
    return state.sampleRate > 0 ? state.sampleRate : defaultSampleRate;
}

} // namespace

Server::Server (SharedMemory<State>& memory, const Exports& functions)
    : shared (memory),
      state (*memory.getState()),
      exports (functions)
{
}

void Server::run()
{
    while (state.has (State::starting))
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    effect = exports.effectCreate (sampleRateOf (state));

    // Not a crash: there is no code of the project's to show. (What it throws stops the debugger where it was thrown.)
    if (effect == nullptr)
    {
        std::printf ("\n%s\n", notCreatedLine);
        std::exit (EXIT_FAILURE);
    }

    for (;;)
    {
        if (shared.request.wait (idleMilliseconds))
        {
            serve();
            shared.reply.signal();
        }
        else
        {
            // lldb does not report that a step has set us running. One that has led out of the block would wait
            // here for ever, because the plug-in sends nothing while it believes that we stand still.
            state.clear (State::stopped | State::paused);
        }
    }
}

void Server::serve()
{
    effect->setSampleRate (sampleRateOf (state));

    for (std::uint32_t i = 0; i < numControls(); ++i)
        controls()[i].store (state.parameters[i]);

    for (std::uint32_t i = 0; i < std::min (state.eventCount, State::maxEvents); ++i)
    {
        if (const auto event = state.events[i]; event.type == EventType::audio)
            process (std::min (event.index, State::maxFrames));
        else
            notify (event);
    }

    for (std::uint32_t i = 0; i < numControls(); ++i)
        state.parameters[i] = controls()[i].load();

    handOverDebugData();
}

void Server::notify (const State::QueuedEvent& event)
{
    const auto index = static_cast<int> (event.index);

    if (event.type == EventType::control && exports.effectOnControl != nullptr)
        expect (exports.effectOnControl (effect, index, event.value) == 0, "effectOnControl");

    if (event.type == EventType::preset && exports.effectOnPreset != nullptr)
        expect (exports.effectOnPreset (effect, index) == 0, "effectOnPreset");
}

void Server::process (std::uint32_t numFrames)
{
    auto& audio = state.currentInput();

    for (int channel : { 0, 1 })
        inputs[channel].assign (audio.samples[channel], audio.samples[channel] + numFrames);

    for (auto& output : outputs)
        output.assign (numFrames, 0);

    const float* const in[] = { inputs[0].data(), inputs[1].data() };
    float* const out[] = { outputs[0].data(), outputs[1].data(), outputs[2].data() };
    expect (exports.effectProcess (effect, in, out, static_cast<int> (numFrames)) == 0, "effectProcess");

    for (int channel : { 0, 1 })
        std::copy_n (out[channel], numFrames, audio.samples[channel]);
}

void Server::handOverDebugData()
{
    const float* samples = nullptr;
    int numSamples = 0;
    brumo::Graph* graph = nullptr;
    brumo::Console* console = nullptr;

    if (exports.getDebugData != nullptr)
        exports.getDebugData (effect, &samples, &numSamples, &graph, &console);

    auto& debugAudio = state.currentDebugAudio();
    debugAudio.frameCount = samples != nullptr ? std::clamp<int> (numSamples, 0, State::maxFrames) : 0;
    std::copy_n (samples, debugAudio.frameCount, debugAudio.samples[0]);

    if (graph != nullptr && graph->dirty)
    {
        state.graph = *graph;
        graph->dirty = false;
    }

    if (char text[brumo::Console::capacity + 1]; console != nullptr && console->take (text) != 0)
        state.console.append (text);
}

} // namespace ateliq::Debug
