#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq
{

/// Text that another program hands us, as a paste. JUCE keeps its bytes as they came, and would later read past the
/// end of what it took for one character. Each piece that is not UTF-8 comes in as one U+FFFD, as in the code editor.
juce::String incomingText (const juce::String&);

/// Has every text field in the component, and each that one of its labels opens later, take what is pasted or typed
/// into it as `incomingText` does.
void checkIncomingText (juce::Component&);

} // namespace ateliq
