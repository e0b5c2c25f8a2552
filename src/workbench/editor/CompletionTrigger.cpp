/*
 * Judges by the characters just before the caret whether a member's name can follow.
 */
#include "workbench/editor/CompletionTrigger.h"

#include "toolchain/Word.h"

namespace ateliq::Code
{
namespace
{

bool endsWithObject (const juce::String& text)
{
    return text.endsWithChar (']') || text.endsWithChar (')') || isVariableName (trailingWord (text));
}

} // namespace

bool expectsMember (const juce::String& textBeforeCaret)
{
    // What stands before the operator decides: `list[0].` and `find()->` pass by their brackets,
    // whereas "::" needs nothing before it.
    for (const juce::String access : { ".", "->" })
        if (textBeforeCaret.endsWith (access))
            return endsWithObject (textBeforeCaret.dropLastCharacters (access.length()));

    return textBeforeCaret.endsWith ("::");
}

} // namespace ateliq::Code
