#pragma once

#include "engine/debug/State.h"

#include <juce_core/juce_core.h>

#include <array>
#include <span>

namespace ateliq::Debug
{

/// The control changes and presets that wait for the next block to the debug host. Any thread may add to it.
///
/// They cannot wait in the shared state itself, which belongs to the other process while it works on a block.
class EventQueue
{
public:
    using Event = State::QueuedEvent;

    /// A full queue still updates the last value that it holds for a control, and drops everything else.
    void push (const Event&);

    /// Moves the oldest events into `destination`, as many as fit, and returns their number. Never waits.
    size_t take (std::span<Event> destination);

    void clear();

private:
    juce::SpinLock lock;
    std::array<Event, State::maxEvents> events;
    size_t count = 0;
};

} // namespace ateliq::Debug
