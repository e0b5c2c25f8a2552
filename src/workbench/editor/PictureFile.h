#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ateliq::Code
{

/// The picture in a PNG, JPEG or GIF file. Null for anything else, for a damaged file, and for a picture with more
/// pixels than any screen has.
///
/// JUCE's own loaders crash on damaged files, and a project's picture may come from anywhere.
juce::Image decodePictureFile (const juce::MemoryBlock&);

} // namespace ateliq::Code
