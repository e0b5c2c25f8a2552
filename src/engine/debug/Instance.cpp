#include "engine/debug/Instance.h"

#include "engine/Records.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace ateliq::Debug
{
namespace
{

using EventType = State::QueuedEvent::Type;

/// How long the debug host may work on a block, not counting the time for which it is known to have stopped.
constexpr std::chrono::seconds timeout { 1 };

/// How often a waiting block looks whether the debug host has stopped or the run has ended.
constexpr int pollMilliseconds = 5;

static_assert (State::numParameters == MiniPlugin::maxControls);

size_t countOf (const MiniPlugin::Parameters* controls)
{
    return controls != nullptr ? controlsOf (*controls).size() : 0;
}

} // namespace

struct Instance::Results
{
    std::array<float, State::maxFrames> audio {};
    int numSamples = 0;
    brumo::Graph graph;
    brumo::Console console;
    char text[brumo::Console::capacity + 1] {};
};

Instance::Instance() = default;
Instance::~Instance() = default;

void Instance::setDebug (SharedMemory<State>* newMemory)
{
    const bool isUsable = newMemory != nullptr && newMemory->getState() != nullptr;

    if (isUsable && results == nullptr)
        results = std::make_unique<Results>();

    if (memory != nullptr && memory->getState()->has (State::exception))
        hasCrashed = true;

    // The audio thread stops asking for the lock first, so that it cannot keep it from us block after block.
    attached = false;

    const std::lock_guard guard (lock);
    memory = isUsable ? newMemory : nullptr;
    isReplyOwed = false;
    events.clear();
    attached = isUsable;
}

int Instance::getDebugAudio (const float*& samples)
{
    if (! attached || results->numSamples == 0)
        return 0;

    samples = results->audio.data();
    return std::exchange (results->numSamples, 0);
}

brumo::Graph* Instance::getDebugGraph()
{
    return attached && results->graph.hasContent() ? &results->graph : nullptr;
}

brumo::Console* Instance::getDebugConsole()
{
    return attached && results->console.length != 0 ? &results->console : nullptr;
}

bool Instance::queueControl (int index, float value)
{
    return queue ({ EventType::control, static_cast<std::uint32_t> (index), value });
}

bool Instance::queuePreset (int index)
{
    return queue ({ EventType::preset, static_cast<std::uint32_t> (index) });
}

bool Instance::queue (const EventQueue::Event& event)
{
    if (! attached)
        return false;

    events.push (event);
    return true;
}

std::optional<bool> Instance::processRemotely (const float* const* input, float* const* output, int numSamples,
                                               MiniPlugin::Parameters* controls, float sampleRate)
{
    if (! attached)
        return {};

    const std::unique_lock guard (lock, std::try_to_lock);

    if (! guard.owns_lock() || memory == nullptr)
        return {};

    auto& state = *memory->getState();
    state.sampleRate = sampleRate;

    bool isFine = true;

    for (int done = 0; done < numSamples; done += State::maxFrames)
        isFine = exchange (state, { input[0] + done, input[1] + done }, { output[0] + done, output[1] + done },
                           std::min (static_cast<std::uint32_t> (numSamples - done), State::maxFrames), controls);

    return isFine;
}

bool Instance::exchange (State& state, std::array<const float*, 2> input, std::array<float*, 2> output,
                         std::uint32_t numFrames, MiniPlugin::Parameters* controls)
{
    for (size_t channel = 0; channel < output.size(); ++channel)
        std::memmove (output[channel], input[channel], numFrames * sizeof (float));

    // The audio of a late answer is of no use any more, but what the effect printed and plotted is.
    if (isReplyOwed && memory->reply.wait (0))
        takeResults (state, controls);

    if (state.has (State::stopped | State::paused))
    {
        deadline = Clock::now() + timeout;
        return true;
    }

    if (isReplyOwed)
        checkDeadline (state);

    if (isReplyOwed || state.has (State::exception | State::timedOut | State::starting | State::aborted))
        return false;

    send (state, input, numFrames, controls);

    if (awaitReply (state) && ! state.has (State::exception))
    {
        for (size_t channel = 0; channel < output.size(); ++channel)
            std::copy_n (state.currentInput().samples[channel], numFrames, output[channel]);

        takeResults (state, controls);
    }

    return true;
}

void Instance::send (State& state, std::array<const float*, 2> input, std::uint32_t numFrames,
                     const MiniPlugin::Parameters* controls)
{
    auto& audio = state.currentInput();
    audio.channelCount = 2;
    audio.frameCount = numFrames;

    for (size_t channel = 0; channel < input.size(); ++channel)
        std::copy_n (input[channel], numFrames, audio.samples[channel]);

    auto& debugAudio = state.currentDebugAudio();
    debugAudio.channelCount = 1;
    debugAudio.frameCount = numFrames;
    std::fill_n (debugAudio.samples[0], numFrames, 0.0f);

    for (std::uint32_t i = 0; i < State::numParameters; ++i)
        state.parameters[i] = sentValues[i] = i < countOf (controls) ? controls->controls[i].load() : 0;

    // The last place is kept for the block itself.
    const auto numNotifications = events.take ({ state.events, State::maxEvents - 1 });
    state.events[numNotifications] = { EventType::audio, numFrames };
    state.eventCount = static_cast<std::uint32_t> (numNotifications + 1);

    memory->reply.reset();
    memory->request.signal();
    isReplyOwed = true;
    deadline = Clock::now() + timeout;
}

bool Instance::awaitReply (State& state)
{
    while (! memory->reply.wait (pollMilliseconds))
    {
        if (state.has (State::stopped))
            return false;

        if (state.has (State::aborted) || ! attached)
        {
            std::puts ("Process aborted.");
            return false;
        }

        if (! checkDeadline (state))
            return false;
    }

    return true;
}

bool Instance::checkDeadline (State& state)
{
    if (Clock::now() < deadline)
        return true;

    if (! state.has (State::timedOut))
        std::puts ("Process timed out.");

    state.set (State::timedOut);
    return false;
}

void Instance::takeResults (State& state, MiniPlugin::Parameters* controls)
{
    isReplyOwed = false;
    state.clear (State::timedOut);
    state.eventCount = 0;

    // Only what the effect has changed comes back, or a control that the user has moved meanwhile would jump back.
    for (std::uint32_t i = 0; i < countOf (controls); ++i)
    {
        auto& control = controls->controls[i];
        const float value = state.parameters[i];

        if (std::bit_cast<std::uint32_t> (value) != std::bit_cast<std::uint32_t> (sentValues[i])
            && ! std::isnan (value))
            control.store (clampToRange (control, value));
    }

    const auto& debugAudio = state.currentDebugAudio();
    const auto numSamples = std::min (std::uint32_t { debugAudio.frameCount }, State::maxFrames);
    std::copy_n (debugAudio.samples[0], numSamples, results->audio.begin());
    results->numSamples = static_cast<int> (numSamples);

    // As a byte, because a bool that somebody has scribbled on cannot even be read.
    if (reinterpret_cast<const char&> (state.graph.dirty) != 0)
    {
        state.graph.dirty = true;
        results->graph = state.graph;
        state.graph.dirty = false;
    }

    // Not appended, as that may wait for another instance. Until the last text has been fetched, the next stays put.
    if (state.console.length != 0 && results->console.length == 0)
    {
        results->console.length = state.console.take (results->text);
        std::copy_n (results->text, results->console.length + 1, results->console.text);
    }
}

} // namespace ateliq::Debug
