#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace ateliq::test
{

/// Gives an environment variable another value for as long as it lives.
class ScopedVariable
{
public:
    ScopedVariable (const char* variable, const juce::String& value) : ScopedVariable (variable, value.toRawUTF8()) {}

    /// Any bytes at all, as the environment may hold them.
    ScopedVariable (const char* variable, const char* bytes) : name (variable)
    {
        if (const auto* present = std::getenv (name))
            previous = present;

        ::setenv (name, bytes, 1);
    }

    ~ScopedVariable()
    {
        if (previous)
            ::setenv (name, previous->c_str(), 1);
        else
            ::unsetenv (name);
    }

    ScopedVariable (const ScopedVariable&) = delete;
    ScopedVariable& operator= (const ScopedVariable&) = delete;

private:
    const char* const name;
    std::optional<std::string> previous;
};

/// The present search path, with that folder ahead of the others.
inline juce::String searchPathFrom (const juce::File& folder)
{
    return folder.getFullPathName() + ":" + juce::String::fromUTF8 (std::getenv ("PATH"));
}

} // namespace ateliq::test
