#pragma once

#include <atomic>

namespace ateliq
{

/// Guards something that real-time threads use and another thread now and then replaces.
///
/// Any number of threads may be inside at once. Entering never waits: at a closed gate it fails, and the caller does
/// without. Closing waits until all have left, so a thread must not close a gate that it is inside.
class Gate
{
public:
    /// Inside the gate for as long as it lives, if it converts to true.
    class Pass
    {
    public:
        explicit Pass (Gate&) noexcept;
        ~Pass();

        Pass (const Pass&) = delete;
        Pass& operator= (const Pass&) = delete;

        explicit operator bool() const noexcept { return entered != nullptr; }

    private:
        Gate* entered = nullptr;
    };

    /// Keeps the gate closed, with nobody inside, for as long as it lives. Closures do not exclude each other.
    class Closure
    {
    public:
        explicit Closure (Gate&);
        ~Closure();

        Closure (const Closure&) = delete;
        Closure& operator= (const Closure&) = delete;

    private:
        Gate& gate;
    };

private:
    std::atomic<int> passes = 0, closures = 0;
};

} // namespace ateliq
