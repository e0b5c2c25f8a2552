#pragma once

#include <juce_core/juce_core.h>

namespace ateliq::Code
{

/// The text of a "Background" source: a macro that holds a picture file's bytes as lines of Base64.
juce::String encodeBackground (const juce::MemoryBlock& pictureFile);

/// Whether a text, or just its first line, begins as that of a "Background" source does.
bool isBackground (const juce::String& text);

/// The bytes that `encodeBackground` was given. Empty if the text is not Base64.
juce::MemoryBlock decodeBackground (const juce::String& text);

} // namespace ateliq::Code
