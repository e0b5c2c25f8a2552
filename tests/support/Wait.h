#pragma once

#include <chrono>
#include <functional>

namespace ateliq::test
{

/// Runs the message loop until the condition holds. The limit only keeps a broken test from hanging.
[[nodiscard]] bool waitUntil (const std::function<bool()>& condition,
                              std::chrono::milliseconds limit = std::chrono::seconds (60));

/// Delivers the messages that have been posted so far.
void deliverMessages();

} // namespace ateliq::test
