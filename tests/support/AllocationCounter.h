#pragma once

#include <cstddef>

namespace ateliq::test
{

/// Counts the heap allocations that the calling thread makes from here on, with `new` or with `malloc` and its kin.
class AllocationCounter
{
public:
    AllocationCounter();

    /// Ask on the thread that made the counter.
    std::size_t count() const;

private:
    std::size_t start;
};

} // namespace ateliq::test
