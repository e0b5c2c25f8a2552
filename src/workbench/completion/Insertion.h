#pragma once

#include "workbench/completion/Completion.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace ateliq::Code
{

/// What a choice in the popup writes over the word that has been typed so far.
struct Insertion
{
    juce::String text;
    bool replacesPeriod = false; ///< The period before that word goes too: "a." becomes "a + ".
    bool opensArguments = false; ///< The text ends in "(", and the argument list is to follow.
};

/// A conversion, `new` and the like are listed only to be read, and insert nothing.
std::optional<Insertion> insertionFor (const Completion&, CompletionContext, bool followsPeriod);

} // namespace ateliq::Code
