#pragma once

#include "window/analysers/GraphicalComponent.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace ateliq::test
{

/// Gives its next sample on each call.
using Signal = std::function<float()>;

inline Signal steady (float value)
{
    return [value] { return value; };
}

/// At the rate that a view assumes at first, 44.1 kHz.
inline Signal sine (double frequency, double peak = 1)
{
    return [=, i = 0]() mutable
    { return static_cast<float> (peak * std::sin (2 * std::numbers::pi * frequency * i++ / 44100)); };
}

/// Plays the audio thread's part for that many samples.
inline void feed (GraphicalComponent& view, int count, const Signal& output, const Signal& debug = {})
{
    std::vector<float> outputBlock (static_cast<size_t> (count)), debugBlock (outputBlock);
    std::generate (outputBlock.begin(), outputBlock.end(), std::ref (output));

    if (! debug)
        return view.copySamples (outputBlock.data(), count);

    std::generate (debugBlock.begin(), debugBlock.end(), std::ref (debug));
    view.copySamples (outputBlock.data(), count, debugBlock);
}

inline void tick (GraphicalComponent& view)
{
    view.process();
    view.timerCallback();
}

/// That many ticks, with 50 ms of sound before each.
inline void play (GraphicalComponent& view, int ticks, const Signal& output, const Signal& debug = {})
{
    for (int i = 0; i < ticks; ++i)
    {
        feed (view, 2205, output, debug);
        tick (view);
    }
}

} // namespace ateliq::test
