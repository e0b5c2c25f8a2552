#pragma once

#include <juce_core/juce_core.h>

namespace ateliq::Code
{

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

} // namespace ateliq::Code
