#include "engine/Gate.h"

#include <chrono>
#include <thread>

namespace ateliq
{

Gate::Pass::Pass (Gate& gate) noexcept
{
    // Without this first look, a stream of failing attempts could keep a closure waiting.
    if (gate.closures > 0)
        return;

    // Each side counts itself and then looks at the other, so at least one of them sees that both are there.
    ++gate.passes;

    if (gate.closures > 0)
        --gate.passes;
    else
        entered = &gate;
}

Gate::Pass::~Pass()
{
    if (entered != nullptr)
        --entered->passes;
}

Gate::Closure::Closure (Gate& gateToClose) : gate (gateToClose)
{
    ++gate.closures;

    // Polling spares the audio thread the system call that waking us would take.
    while (gate.passes > 0)
        std::this_thread::sleep_for (std::chrono::microseconds (100));
}

Gate::Closure::~Closure()
{
    --gate.closures;
}

} // namespace ateliq
