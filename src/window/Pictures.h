#pragma once

#include <juce_graphics/juce_graphics.h>

/// The product's pictures, each at twice the size that it is shown. One that is missing from the resources is null.
namespace ateliq::Pictures
{

/// 360 x 64, with alpha.
juce::Image logo();

/// The window's backdrop: 1280 x 500, grey, repeating sideways.
juce::Image tile();

/// What the start page is drawn on.
juce::Image startPage();

} // namespace ateliq::Pictures
