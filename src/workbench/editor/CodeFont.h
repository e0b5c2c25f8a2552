#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ateliq::Code
{

/// The font of the console, and of the editors until the user zooms.
inline juce::Font codeFont()
{
    return { juce::Font::getDefaultMonospacedFontName(), 10.0f, juce::Font::plain };
}

} // namespace ateliq::Code
