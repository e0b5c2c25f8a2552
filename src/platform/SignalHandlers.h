#pragma once

#include <array>
#include <csignal>

namespace ateliq::platform
{

/// Puts back, when it goes, the signal handlers of the process and the signal stack of this thread as it found them.
/// It is for calls into a library that takes the process for its own.
class ScopedSignalHandlers
{
public:
    ScopedSignalHandlers();
    ~ScopedSignalHandlers();

    ScopedSignalHandlers (const ScopedSignalHandlers&) = delete;
    ScopedSignalHandlers& operator= (const ScopedSignalHandlers&) = delete;

private:
    static constexpr int lastStandardSignal = SIGSYS;

    std::array<struct sigaction, lastStandardSignal + 1> handlers {};
    stack_t stack {};
};

} // namespace ateliq::platform
