#pragma once

#include <juce_core/juce_core.h>

namespace ateliq::Code
{

/// Whether a line, up to the caret, ends where a member's name is expected: after "::", or after a "." or "->" that
/// follows a variable or a closing bracket. The point of a number is no such place.
bool expectsMember (const juce::String& textBeforeCaret);

} // namespace ateliq::Code
