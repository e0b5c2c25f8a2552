/*
 * Paints a menu as a shaded grey button with round corners on the left, and then the arrows over
 * it. The box's background colour gives just the brightness and the opacity, as its saturation is
 * taken away.
 */
#include "window/looks/LookAndFeel_CB.h"

#include "window/looks/MenuArrows.h"

namespace ateliq
{

void LookAndFeel_CB::drawComboBox (juce::Graphics& g, int width, int height, bool down, int buttonX, int buttonY,
                                   int buttonWidth, int buttonHeight, juce::ComboBox& box)
{
    drawBackground (g, juce::Rectangle (width, height).toFloat(), box.findColour (juce::ComboBox::backgroundColourId),
                    down);
    drawMenuArrows (g, { buttonX, buttonY, buttonWidth, buttonHeight }, box);
}

juce::Font LookAndFeel_CB::getComboBoxFont (juce::ComboBox&)
{
    return juce::Font (12.0f);
}

void LookAndFeel_CB::drawBackground (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, bool down)
{
    // The height is a divisor further down, so an empty area has to leave here.
    if (area.isEmpty())
        return;

    const auto grey = colour.withMultipliedSaturation (0.0f);
    const auto face = down ? grey.contrasting (0.2f) : grey;
    const auto height = area.getHeight();

    juce::Path shape;
    // The inset of half a pixel puts the one-pixel outline on whole pixels.
    shape.addRoundedRectangle (0.5f, 0.5f, area.getWidth() - 1.0f, height - 1.0f, 4.0f, 4.0f, true, false, true, false);

    g.setGradientFill (juce::ColourGradient::vertical (face.brighter (0.2f), 0.0f, face.darker (0.25f), height));
    g.fillPath (shape);

    const auto edgeAlpha = 0.4f * face.getFloatAlpha();
    // Moves and squeezes the white line so that it shows inside the black one, which is drawn
    // last. At a height of 20, its top goes from 0.5 to 1.38 and its bottom from 19.5 to 18.86.
    const auto justInside = juce::AffineTransform::translation (0.0f, 1.0f).scaled (1.0f, (height - 1.6f) / height);

    g.setColour (juce::Colours::white.withAlpha (edgeAlpha * juce::square (face.getBrightness())));
    g.strokePath (shape, juce::PathStrokeType (1.0f), justInside);
    g.setColour (juce::Colours::black.withAlpha (edgeAlpha));
    g.strokePath (shape, juce::PathStrokeType (1.0f));
}

} // namespace ateliq
