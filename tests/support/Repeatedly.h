#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace ateliq::test
{

/// Does something over and over on a thread of its own, for as long as the result lives.
inline std::jthread repeatedly (std::function<void()> work, std::chrono::duration<double> pause = {})
{
    return std::jthread (
        [work = std::move (work), pause] (const std::stop_token& stop)
        {
            while (! stop.stop_requested())
            {
                work();
                std::this_thread::sleep_for (pause);
                std::this_thread::yield();
            }
        });
}

} // namespace ateliq::test
