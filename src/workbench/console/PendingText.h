#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <string>
#include <string_view>

namespace ateliq::Code
{

/// Text on its way from any thread to the message thread. What does not fit is dropped.
class PendingText
{
public:
    static constexpr int capacity = 10'000;

    /// Neither allocates nor waits for `take`.
    void append (std::string_view) noexcept;

    /// All that has been appended since the last call.
    std::string take();

private:
    // An AbstractFifo always leaves one place empty.
    std::array<char, capacity + 1> bytes {};
    juce::AbstractFifo fifo { capacity + 1 };
    juce::SpinLock appending; ///< The fifo allows only one writer at a time.
};

} // namespace ateliq::Code
