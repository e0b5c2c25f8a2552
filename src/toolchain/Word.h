#pragma once

#include <juce_core/juce_core.h>

namespace ateliq::Code
{

/// Whether the text is made of ASCII letters, digits and underscores, and does not begin with a digit.
inline bool isVariableName (const juce::String& text)
{
    return text.isNotEmpty() && ! juce::CharacterFunctions::isDigit (text[0])
           && text.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
}

/// Whether a name can have this character in it.
inline bool isWordCharacter (juce::juce_wchar character)
{
    return character == '_' || character > 127 || juce::CharacterFunctions::isLetterOrDigit (character);
}

/// As much of the beginning of the text as could be a name.
inline juce::String leadingWord (const juce::String& text)
{
    auto end = text.begin();

    while (isWordCharacter (*end))
        ++end;

    return { text.begin(), end };
}

/// As much of the end of the text as could be a name.
inline juce::String trailingWord (const juce::String& text)
{
    auto start = text.end();

    while (start != text.begin() && isWordCharacter (*(start - 1)))
        --start;

    return start;
}

} // namespace ateliq::Code
