#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ateliq
{

/// An attributed string that holds the text as one run.
inline juce::AttributedString richText (const juce::String& text, const juce::Font& font, juce::Colour colour)
{
    juce::AttributedString result;
    result.append (text, font, colour);
    return result;
}

} // namespace ateliq
