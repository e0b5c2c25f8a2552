/*
 * Searches and compares images pixel by pixel, and renders components so that tests can judge what
 * they paint. The extent is built on the pixel search, so both use the same tolerance.
 */
#include "support/Pixels.h"

#include <cstdlib>

namespace ateliq::test
{

std::vector<juce::Point<int>> findPixels (const juce::Image& image, juce::Colour colour, int tolerance)
{
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
    // With a tolerance of 8, a channel value of 200 accepts 192 to 208.
    const auto isClose = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };
    std::vector<juce::Point<int>> found;

    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (const auto pixel = bitmap.getPixelColour (x, y);
                isClose (pixel.getRed(), colour.getRed()) && isClose (pixel.getGreen(), colour.getGreen())
                && isClose (pixel.getBlue(), colour.getBlue()) && isClose (pixel.getAlpha(), colour.getAlpha()))
                found.emplace_back (x, y);

    return found;
}

juce::Rectangle<int> findExtent (const juce::Image& image, juce::Colour colour, int tolerance)
{
    juce::Rectangle<int> extent;

    // A union ignores an empty rectangle, so the first pixel sets the extent. Pixels at (2, 3) and
    // (5, 3) give x 2, y 3, width 4, height 1.
    for (const auto pixel : findPixels (image, colour, tolerance))
        extent = extent.getUnion ({ pixel.x, pixel.y, 1, 1 });

    return extent;
}

bool areSame (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

juce::Image picture (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds());
}

const int& RepaintCounter::attachTo (juce::Component& component)
{
    auto* counter = new RepaintCounter;
    component.setCachedComponentImage (counter);
    // Attaching triggers a repaint of its own, which must not count. The returned reference is
    // valid only while the component keeps this counter.
    counter->count = 0;
    return counter->count;
}

} // namespace ateliq::test
