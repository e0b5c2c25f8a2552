#pragma once

#include "support/plugins/TestEffect.h"

#include <juce_core/juce_core.h>

namespace ateliq::test
{

/// Puts a real mini plugin into the "build" folder of the current `HOME`, in place of any other of that name.
/// The variants are those of plugins/CMakeLists.txt; all that can be created are a `TestEffect`.
juce::File installPlugin (const juce::String& name, const juce::String& variant = "gain");

} // namespace ateliq::test
