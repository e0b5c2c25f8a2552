/*
 * Composes the styled text of one popup row. `Completion::text` picks the form by category:
 * functions and most operators go through `signature`, while the rest show their name, followed by
 * the type unless they are constants.
 */
#include "workbench/completion/Completion.h"

#include "workbench/menus/RichText.h"

namespace ateliq::Code
{
namespace
{

using juce::Colours::grey, juce::Colours::lightgrey, juce::Colours::white;

constexpr int longestFunctionType = 42;

juce::String shortened (const juce::String& type)
{
    // A type of 42 characters is left whole; one of 43 is cut to 42 and, with the dots, takes up
    // 45.
    return type.length() > longestFunctionType ? type.substring (0, longestFunctionType) + "..." : type;
}

/// "name(args) > type". One row stands for all the overloads of a name, except in the argument list.
juce::AttributedString signature (const juce::String& name, const Completion& completion, const juce::String& type,
                                  const juce::Font& font, CompletionContext context)
{
    // Flags of 0 mean that the name has no overloads. Otherwise the row reads "mix(...) > float",
    // since the arguments of one overload would misrepresent the others.
    const auto standsAlone = context == CompletionContext::arguments || completion.flags == 0;
    juce::AttributedString text;

    if (name.isNotEmpty())
        text.append (name, font.boldened(), white);

    text.append ("(" + juce::String (standsAlone ? completion.args : "...") + ")", font, white);

    if (type.isNotEmpty())
        text.append (" > " + type, font, grey);

    return text;
}

juce::AttributedString operatorText (const Completion& completion, const juce::Font& font, CompletionContext context)
{
    const juce::String name (completion.name);

    // A conversion has its type for a name, and no other.
    if (completion.type.empty())
    {
        auto text = richText (name, font, grey);
        text.append (" <<", font.boldened(), white);
        return text;
    }

    // The call operator shows just its parentheses and a word such as `new` stands directly before
    // them, while a symbol gets a space, as in "+ (int b) > int".
    const auto caption = name == "()" ? "" : juce::CharacterFunctions::isLetter (name[0]) ? name : name + " ";
    return signature (caption, completion, completion.type, font, context);
}

} // namespace

juce::AttributedString Completion::text (const juce::Font& font, CompletionContext context) const
{
    if (getCategory() == Category::function)
        return signature (name, *this, shortened (type), font, context);

    if (getCategory() == Category::operatorFunction)
        return operatorText (*this, font, context);

    auto row = richText (name, font, lightgrey);

    if (getCategory() != Category::constant)
        row.append (" " + type, grey);

    return row;
}

} // namespace ateliq::Code
