#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ateliq::test
{

/// What this process holds of everything that can run out.
struct Footprint
{
    static Footprint measure();

    size_t heapBytes = 0;

    /// One line for each descriptor, thread, mapped file and child process, and for each file in the projects folder
    /// and the temporary folder.
    std::multiset<std::string> holdings;
};

/// Gives what is on its way out a while to go. Then the process must hold nothing that it did not hold before, and
/// hardly more of the heap.
testing::AssertionResult hasNotGrownSince (const Footprint& before);

} // namespace ateliq::test
