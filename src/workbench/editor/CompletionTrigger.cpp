#include "workbench/editor/CompletionTrigger.h"

namespace ateliq::Code
{
namespace
{

juce::String lastWordOf (const juce::String& text)
{
    const auto isInWord = [] (juce::juce_wchar c) { return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_'; };
    auto start = text.length();

    while (start > 0 && isInWord (text[start - 1]))
        --start;

    return text.substring (start);
}

bool endsWithObject (const juce::String& text)
{
    return text.endsWithChar (']') || text.endsWithChar (')') || isVariableName (lastWordOf (text));
}

} // namespace

bool isVariableName (const juce::String& text)
{
    return text.isNotEmpty() && ! juce::CharacterFunctions::isDigit (text[0])
           && text.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
}

bool expectsMember (const juce::String& textBeforeCaret)
{
    for (const juce::String access : { ".", "->" })
        if (textBeforeCaret.endsWith (access))
            return endsWithObject (textBeforeCaret.dropLastCharacters (access.length()));

    return textBeforeCaret.endsWith ("::");
}

} // namespace ateliq::Code
