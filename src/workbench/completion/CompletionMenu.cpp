#include "workbench/completion/CompletionMenu.h"

#include "workbench/menus/RichText.h"

#include <algorithm>

namespace ateliq::Code
{
namespace
{

using Category = Completion::Category;
using juce::Colours::grey, juce::Colours::lightgrey, juce::Colours::white;

constexpr int longestFunctionType = 42;

juce::String shortened (const juce::String& type)
{
    return type.length() > longestFunctionType ? type.substring (0, longestFunctionType) + "..." : type;
}

/// "name(args) > type". One row stands for all the overloads of a name, except in the argument list.
juce::AttributedString signature (const juce::String& name, const Completion& completion, const juce::String& type,
                                  const juce::Font& font, CompletionContext context)
{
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

    const auto caption = name == "()" ? "" : juce::CharacterFunctions::isLetter (name[0]) ? name : name + " ";
    return signature (caption, completion, completion.type, font, context);
}

} // namespace

juce::AttributedString completionText (const Completion& completion, const juce::Font& font, CompletionContext context)
{
    const auto category = completion.getCategory();

    if (category == Category::function)
        return signature (completion.name, completion, shortened (completion.type), font, context);

    if (category == Category::operatorFunction)
        return operatorText (completion, font, context);

    auto text = richText (completion.name, font, lightgrey);

    if (category != Category::constant)
        text.append (" " + completion.type, grey);

    return text;
}

PopupMenu completionMenu (const Completions& shown, const juce::String& filterText, const juce::String& diagnostics,
                          const juce::Font& font, CompletionContext context)
{
    // The values of an enumeration stay in view together, whatever is typed.
    const auto onlyConstants =
        std::all_of (shown.begin(), shown.end(),
                     [] (const Completion& completion) { return completion.getCategory() == Category::constant; });
    const auto prefix = filterText.toStdString();
    std::vector<size_t> rows;

    for (size_t i = 0; i < shown.size(); ++i)
        if (onlyConstants || ((shown[i].flags & Completion::hidden) == 0 && shown[i].name.starts_with (prefix)))
            rows.push_back (i);

    const auto hasSections = rows.size() > 1 && (onlyConstants || context != CompletionContext::arguments);
    auto section = Category::other;
    PopupMenu menu;

    for (const auto row : rows)
    {
        const auto& completion = shown[row];

        if (hasSections && std::exchange (section, completion.getCategory()) != completion.getCategory())
            menu.addSectionHeader (Completion::getHeader (section));

        menu.addItem ((int) row + 1, completionText (completion, font, context), completion.parent, true, false);
    }

    if (rows.empty())
        menu.addSectionHeader (diagnostics.isEmpty() ? "No suggestions." : "No suggestions (" + diagnostics + ").");

    return menu;
}

} // namespace ateliq::Code
