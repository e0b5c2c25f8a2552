/*
 * Holds events in order of arrival in a fixed array, where `count` marks the end of the live ones.
 * Pushing adds there and taking empties from the front, under one spin lock.
 */
#include "engine/debug/EventQueue.h"

#include <algorithm>

namespace ateliq::Debug
{

void EventQueue::push (const Event& event)
{
    const juce::SpinLock::ScopedLockType guard (lock);

    if (count < events.size())
    {
        events[count++] = event;
        return;
    }

    // One drag of a slider at a breakpoint fills the queue, and where the slider ends up is what matters.
    const auto last =
        std::find_if (events.rbegin(), events.rend(),
                      [&] (const Event& queued) { return queued.type == event.type && queued.index == event.index; });

    // The match keeps its place in the queue. Without one, the new event is dropped.
    if (last != events.rend())
        last->value = event.value;
}

size_t EventQueue::take (std::span<Event> destination)
{
    const juce::SpinLock::ScopedTryLockType guard (lock);

    if (! guard.isLocked())
        return 0;

    const auto taken = std::min (count, destination.size());
    std::copy_n (events.begin(), taken, destination.begin());
    // With 5 queued and room for 3, the last 2 move to the front for the next call.
    std::shift_left (events.begin(), events.begin() + static_cast<std::ptrdiff_t> (count),
                     static_cast<std::ptrdiff_t> (taken));
    count -= taken;
    return taken;
}

void EventQueue::clear()
{
    const juce::SpinLock::ScopedLockType guard (lock);
    count = 0;
}

} // namespace ateliq::Debug
