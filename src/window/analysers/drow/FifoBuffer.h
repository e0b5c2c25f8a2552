#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <vector>

namespace ateliq::drow
{

/// A queue of samples from one thread to one other, in which neither waits or allocates.
///
/// Its storage never changes, so the reader may do as it likes while the writer is at work.
template <typename Sample>
class FifoBuffer
{
public:
    explicit FifoBuffer (int capacity) : fifo (capacity + 1), storage (static_cast<size_t> (capacity + 1)) {}

    /// Stores `getSample (0)` to `getSample (count - 1)`, as many as fit, and drops the rest.
    template <typename Source>
    void writeSamples (int count, Source&& getSample) noexcept
    {
        fifo.write (std::max (0, count)).forEach ([&, next = 0] (int slot) mutable { at (slot) = getSample (next++); });
    }

    /// Takes up to that many samples, and passes them to `receive` one by one.
    template <typename Receiver>
    void readSamples (int count, Receiver&& receive)
    {
        fifo.read (count).forEach ([&] (int slot) { receive (at (slot)); });
    }

    /// Throws away up to that many samples. This is for the reader, too.
    void skipSamples (int count) { fifo.read (count); }

    int getNumReady() const noexcept { return fifo.getNumReady(); }

private:
    Sample& at (int slot) noexcept { return storage[static_cast<size_t> (slot)]; }

    juce::AbstractFifo fifo;
    std::vector<Sample> storage;
};

} // namespace ateliq::drow
