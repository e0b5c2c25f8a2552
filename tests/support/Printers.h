#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <ostream>

// How a failed expectation shows JUCE's values. GoogleTest finds these by their name and namespace.
namespace juce
{

inline void PrintTo (const String& text, std::ostream* out)
{
    *out << text.quoted();
}

inline void PrintTo (const File& file, std::ostream* out)
{
    *out << file.getFullPathName();
}

inline void PrintTo (const Colour& colour, std::ostream* out)
{
    *out << colour.toString();
}

template <typename Number>
void PrintTo (const Rectangle<Number>& area, std::ostream* out)
{
    *out << '(' << area.toString() << ')';
}

} // namespace juce
