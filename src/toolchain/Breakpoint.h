#pragma once

#include <juce_core/juce_core.h>

namespace ateliq::Code
{

/// A line of a file, counted from 1, at which the debugger is to stop.
struct Breakpoint
{
    juce::File file;
    int line = 0;

    bool operator== (const Breakpoint& other) const
    {
        return line == other.line && file.getFullPathName().equalsIgnoreCase (other.file.getFullPathName());
    }
};

using Breakpoints = juce::Array<Breakpoint>;

} // namespace ateliq::Code
