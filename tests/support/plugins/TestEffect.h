#pragma once

#include <miniplugin/effect.h>

#include <functional>

namespace ateliq::test
{

/// The effect object of the test mini plugins. A test may cast the loaded effect to this, to watch or to steer it.
///
/// - Controls: the knob "Gain" (0 to 2, at first 0.5), the menu "Mode" ("Normal", "Inverted", "Swapped") and the
///   toggle "Mute". The variant "tall" adds knobs named "Knob", up to 35 controls; in "nameless", the menu is named
///   "%!".
/// - Presets: "Quiet" (gain 0.25) and "Loud" (gain 2, inverted).
/// - The debug signal is the left input.
/// - It prints "Created\n", then "control <index> = <value>\n" and "preset <index>\n" as it hears of them.
/// - Its graph has three points.
struct TestEffect : MiniPlugin::Effect
{
    enum Index { gain, mode, mute };

    float createdAtRate = 0, lastRate = 0;

    /// When set, this runs in place of the effect and gives the result of `effectProcess`.
    std::function<int (const float* const* inputs, float* const* outputs, int numSamples)> insteadOfProcess;

    /// When set, these run after the effect's own part of the call.
    std::function<void()> afterSetSampleRate;
    std::function<void (const float*& audio, int& count, brumo::Graph*&, brumo::Console*&)> afterGetDebugData;
};

} // namespace ateliq::test
