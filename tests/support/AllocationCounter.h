#pragma once

#include <cstddef>

namespace ateliq::test
{

/// Counts the heap allocations that the calling thread makes from here on, with `new` or with `malloc` and its kin,
/// and keeps the size of the largest.
class AllocationCounter
{
public:
    AllocationCounter();

    /// Ask on the thread that made the counter.
    std::size_t count() const;

    /// The size of the largest of them, or of those since a newer counter was made on this thread.
    std::size_t largest() const;

private:
    std::size_t start;
};

} // namespace ateliq::test
