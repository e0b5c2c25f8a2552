#pragma once

#include "window/controls/Declarations.h"

#include <span>

namespace ateliq
{

/// The controls' values as an entry for a mini plugin's list of presets: `{ "Copied Preset", { 0.500, 1, 2 } },`.
/// There is one value for each control.
juce::String presetText (std::span<const Declarations::Control>, std::span<const float> values);

} // namespace ateliq
