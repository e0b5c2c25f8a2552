#pragma once

#include <brumo/graph.h>

#include <array>
#include <atomic>
#include <memory>

namespace ateliq::Code
{

/// Passes graphs from one thread to another so that neither ever waits. Only the newest graph arrives.
///
/// Of three records the writer has one and the reader has one, and each trades its own for the third.
class GraphHandOver
{
public:
    /// Copies the points in use, and allocates nothing.
    void post (const brumo::Graph& graph) noexcept
    {
        (*records)[writing] = graph;
        writing = spare.exchange ({ writing, true }, std::memory_order_acq_rel).index;
    }

    /// The newest graph, valid until the next call, or null when none was posted since the last call.
    const brumo::Graph* take() noexcept
    {
        if (! spare.load (std::memory_order_relaxed).isNew)
            return nullptr;

        reading = spare.exchange ({ reading, false }, std::memory_order_acq_rel).index;
        return &(*records)[reading];
    }

private:
    struct alignas (2) Spare
    {
        unsigned char index;
        bool isNew;
    };

    using Records = std::array<brumo::Graph, 3>;

    const std::unique_ptr<Records> records = std::make_unique<Records>();
    unsigned char writing = 0, reading = 1;
    std::atomic<Spare> spare { Spare { 2, false } };

    static_assert (std::atomic<Spare>::is_always_lock_free);
};

} // namespace ateliq::Code
