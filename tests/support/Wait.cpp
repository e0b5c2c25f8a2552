/*
 * Turns the message loop in short slices on the calling thread until a condition holds or a marker
 * comes through.
 */
#include "support/Wait.h"

#include <juce_events/juce_events.h>

namespace ateliq::test
{

bool waitUntil (const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;

    while (! condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }

    return true;
}

void deliverMessages()
{
    auto delivered = false;
    // Posted last, so once it has run, the messages posted before it have run too.
    juce::MessageManager::callAsync ([&delivered] { delivered = true; });

    while (! delivered)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
}

} // namespace ateliq::test
