/*
 * Paints the window's ground from back to front, each layer covering the last, and later fills the
 * logo's tab above the children. Both passes take the tab's shape and its condition from the same
 * helpers, so the outline and the fill coincide.
 */
#include "window/Backdrop.h"

namespace ateliq
{
namespace
{

const juce::Colour darkGrey { 0xff666666 };

void drawAtHalfSize (juce::Graphics& g, const juce::Image& image, int x)
{
    g.drawImage (image, juce::Rectangle (x, 0, image.getWidth() / 2, image.getHeight() / 2).toFloat());
}

void drawTransportPanel (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour (juce::Colour (152, 152, 152));
    g.fillRoundedRectangle (area, 4.0f);
    g.setColour (juce::Colour (96, 96, 96));
    g.drawRoundedRectangle (area, 4.0f, 1.0f);
}

void drawGroupPanel (juce::Graphics& g, const GridPlacement::Panel& panel)
{
    const auto area = panel.area.toFloat();

    g.setColour (darkGrey);
    g.fillRoundedRectangle (area, 3.0f);

    g.setColour (juce::Colours::white.withAlpha (0.8f));
    g.setFont (juce::Font (11.0f, juce::Font::bold));
    g.drawText (panel.name, area.withTrimmedTop (2.5f), juce::Justification::centredTop, false);

    g.setColour (juce::Colours::white.withAlpha (0.5f));
    // Starts 16 units down, 15 trimmed and 1 reduced, which leaves a dark strip for the name and a
    // thin dark rim.
    g.fillRoundedRectangle (area.withTrimmedTop (15.0f).reduced (1.0f), 3.0f);
}

juce::Path logoTab (const WindowLayout& layout)
{
    juce::Path shape;
    // Only the top corners are rounded. With the tabs at y = 40 the shape runs from 35 to 65.
    shape.addRoundedRectangle (252.0f, static_cast<float> (layout.tabs.getY() - 5), 143.0f, 30.0f, 4.0f, 4.0f, true,
                               true, false, false);
    return shape;
}

bool hasLogoTab (const WindowLayout& layout, const juce::Image& logo)
{
    return layout.mode == WindowLayout::Mode::fullScreen && logo.isValid();
}

} // namespace

void Backdrop::paint (juce::Graphics& g, const WindowLayout& layout, std::span<const GridPlacement::Panel> panels) const
{
    g.fillAll (juce::Colour (116, 116, 116));
    // Images are drawn with the current colour's opacity, so this one has to be opaque.
    g.setColour (juce::Colours::white);

    // A null tile has no width, and a step of zero would never end the loop. A tile 1280 wide
    // steps by 640, so a clip that ends at 1000 gets two.
    if (const auto step = tile.getWidth() / 2; step > 0)
        for (auto x = 0; x < g.getClipBounds().getRight(); x += step)
            drawAtHalfSize (g, tile, x);

    drawAtHalfSize (g, pluginBackground, 0);

    if (! layout.transportPanel.isEmpty())
        drawTransportPanel (g, layout.transportPanel.toFloat());

    if (hasLogoTab (layout, logo))
    {
        g.setColour (darkGrey);
        // Half of the stroke lies outside the shape, where the later fill does not reach.
        g.strokePath (logoTab (layout), juce::PathStrokeType (2.0f));
    }

    for (const auto& panel : panels)
        if (! panel.area.isEmpty())
            drawGroupPanel (g, panel);
}

void Backdrop::paintLogoTab (juce::Graphics& g, const WindowLayout& layout, juce::Colour tabColour) const
{
    if (! hasLogoTab (layout, logo))
        return;

    constexpr auto width = 128.0f;

    g.setColour (tabColour);
    g.fillPath (logoTab (layout));
    // Otherwise a translucent tab colour would fade the logo too.
    g.setOpacity (1.0f);
    g.drawImage (logo, { 260.5f, static_cast<float> (layout.tabs.getY()), width, width * 64.0f / 360.0f });
}

} // namespace ateliq
