#pragma once

#include <juce_graphics/juce_graphics.h>

#include <initializer_list>

namespace ateliq
{

/// The first of these typefaces that is installed, or else the last. JUCE does not look for a stand-in by itself.
inline juce::String chooseTypeface (std::initializer_list<juce::String> names)
{
    for (const auto& name : names)
        if (! juce::Font::findAllTypefaceStyles (name).isEmpty())
            return name;

    return *std::prev (names.end());
}

} // namespace ateliq
