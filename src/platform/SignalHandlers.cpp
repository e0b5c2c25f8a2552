#include "platform/SignalHandlers.h"

namespace ateliq::platform
{

ScopedSignalHandlers::ScopedSignalHandlers()
{
    for (int number = 1; number <= lastStandardSignal; ++number)
        sigaction (number, nullptr, &handlers[static_cast<size_t> (number)]);

    sigaltstack (nullptr, &stack);
}

ScopedSignalHandlers::~ScopedSignalHandlers()
{
    for (int number = 1; number <= lastStandardSignal; ++number)
    {
        const auto& before = handlers[static_cast<size_t> (number)];
        struct sigaction now
        {
        };

        // Setting even the same handler again would discard a pending signal that is ignored by default.
        if (sigaction (number, nullptr, &now) == 0 && now.sa_handler != before.sa_handler)
            sigaction (number, &before, nullptr);
    }

    sigaltstack (&stack, nullptr);
}

} // namespace ateliq::platform
