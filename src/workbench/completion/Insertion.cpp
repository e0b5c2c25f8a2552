#include "workbench/completion/Insertion.h"

namespace ateliq::Code
{

std::optional<Insertion> insertionFor (const Completion& completion, CompletionContext context, bool followsPeriod)
{
    const juce::String name (completion.name);
    const auto category = completion.getCategory();

    if (context == CompletionContext::arguments)
        return Insertion { .text = completion.args + ")" };

    if (category == Completion::Category::function)
        return Insertion { .text = name + "(", .opensArguments = true };

    if (category != Completion::Category::operatorFunction)
        return Insertion { .text = name };

    if (juce::CharacterFunctions::isLetter (name[0]))
        return {};

    // After "->" or "::" there is no object for the symbol to stand beside, so the operator is called by its name.
    if (! followsPeriod)
        return Insertion { .text = "operator" + name + "(", .opensArguments = true };

    return Insertion { .text = name == "()" ? name : " " + name + " ", .replacesPeriod = true };
}

} // namespace ateliq::Code
