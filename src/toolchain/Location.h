#pragma once

#include <juce_core/juce_core.h>

namespace ateliq::Code
{

/// Where the debugger has stopped. The file is named as the debugger prints it; line and column count from 1.
struct Location
{
    juce::String file;
    int line = 0;
    int column = 0;

    void clear() { *this = {}; }

    bool operator== (const Location&) const = default;
};

} // namespace ateliq::Code
