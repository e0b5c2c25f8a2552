#pragma once

#include "toolchain/Mode.h"

#include <juce_core/juce_core.h>

namespace ateliq::Code
{

/// The project that is meant by what was typed into "New Project": backslashes separate folders too, and a suffix of
/// the language's own at the end is not part of the name. Empty when nothing was typed.
juce::String toProjectPath (const juce::String& typed, Mode language);

} // namespace ateliq::Code
