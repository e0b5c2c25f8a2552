#pragma once

#include <juce_core/juce_core.h>

namespace ateliq::Code
{

/// Makes one word of lldb's command language of any text. Control characters, which no word can hold, become "?".
juce::String quoteForLldb (const juce::String& text);

/// How lldb is started on the debug host, with our extension and without the user's init files.
struct LldbCommandLine
{
    /// `sources` are the names of the project's files, and `block` is the name of the run's shared state.
    LldbCommandLine (const juce::File& library, const juce::StringArray& sources, const juce::String& block);

    juce::File program; ///< Does not exist when lldb is not on the search path.
    juce::StringArray arguments;
    juce::StringArray environment; ///< "NAME=value"
};

} // namespace ateliq::Code
