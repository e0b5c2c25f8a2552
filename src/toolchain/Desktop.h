#pragma once

#include <juce_core/juce_core.h>

namespace ateliq
{

/// Has the desktop open an address or an absolute path in the user's own program, which stays open after us.
///
/// JUCE's ways of doing this paste the text into a shell's command line.
void openWithDesktop (const juce::String& addressOrPath);

} // namespace ateliq
