/*
 * Draws a scrollbar as a rounded translucent thumb and a table header as bold names over a thin
 * line. The methods keep nothing between calls: they work from their arguments and from fixed or
 * looked-up colours. A bar that is hovered over or held also gets a dark background and a stronger
 * thumb.
 */
#include "workbench/editor/EditorLookAndFeel.h"

#include "workbench/Colours.h"

namespace ateliq::Code
{

void EditorLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                       bool isVertical, int thumbStart, int thumbSize, bool isMouseOver,
                                       bool isMouseDown)
{
    const auto isActive = isMouseOver || isMouseDown;
    // Doubling stops at full opacity: an alpha of 0x80, as in TextArea's thumb colour, becomes
    // 255, and the thumb then hides what is behind it.
    const auto colour =
        bar.findColour (juce::ScrollBar::thumbColourId, true).withMultipliedAlpha (isActive ? 2.0f : 1.0f);

    if (isActive)
        g.fillAll (juce::Colour (48, 48, 48));

    if (thumbSize <= 0)
        return;

    // A bar 16 pixels thick gets an inset of 4, which leaves a thumb 8 pixels thick with corners
    // of radius 4.
    const auto inset = 0.25f * static_cast<float> (isVertical ? width : height);
    const auto area = isVertical ? juce::Rectangle (x, thumbStart, width, thumbSize)
                                 : juce::Rectangle (thumbStart, y, thumbSize, height);

    // What the inset leaves of the bar is twice the inset across, so this makes the ends half circles.
    juce::Path thumb;
    thumb.addRoundedRectangle (area.toFloat().reduced (inset), inset);

    g.setColour (colour);
    g.fillPath (thumb);
    g.setColour (colour.contrasting (isActive ? 0.2f : 0.1f));
    g.strokePath (thumb, juce::PathStrokeType (1.0f));
}

void EditorLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header)
{
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRect (header.getLocalBounds().removeFromBottom (1));
}

void EditorLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent&, const juce::String& name,
                                               int, int width, int height, bool isMouseOver, bool isMouseDown,
                                               int flags)
{
    using Header = juce::TableHeaderComponent;

    if (isMouseDown || isMouseOver)
        g.fillAll (juce::Colour (isMouseDown ? 0x8899aadd : 0x5599aadd));

    auto area = juce::Rectangle (width, height).reduced (4, 0);

    if ((flags & (Header::sortedForwards | Header::sortedBackwards)) != 0)
    {
        juce::Path arrow;
        // Negative y is up, so a forwards sort points up.
        arrow.addTriangle (0.0f, 0.0f, 0.5f, (flags & Header::sortedForwards) != 0 ? -0.8f : 0.8f, 1.0f, 0.0f);

        g.setColour (juce::Colour (0x99000000));
        // Cutting the arrow's strip off `area` also keeps the name clear of it. A header 20 high
        // gives up 10 pixels, 6 of them for the arrow.
        g.fillPath (arrow,
                    arrow.getTransformToScaleToFit (area.removeFromRight (height / 2).reduced (2).toFloat(), true));
    }

    g.setColour (brumodebug);
    g.setFont (juce::Font (0.5f * static_cast<float> (height), juce::Font::bold));
    g.drawFittedText (name, area, juce::Justification::centredLeft, 1);
}

} // namespace ateliq::Code
