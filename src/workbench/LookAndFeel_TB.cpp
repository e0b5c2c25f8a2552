/*
 * Sizes and paints the tabs of a tab bar. A tab's shape is filled and outlined first; its text is
 * then laid out in an upright rectangle and turned to run along the bar. The helpers work out
 * direction, fill, shape and rotation from the button and its bar, and nothing is kept between
 * calls.
 */
#include "workbench/LookAndFeel_TB.h"

namespace ateliq
{
namespace
{

using Bar = juce::TabbedButtonBar;

/// From the bar's outer edge to the one that meets the content.
juce::Line<float> inwards (juce::Rectangle<float> area, Bar::Orientation orientation)
{
    switch (orientation)
    {
        case Bar::TabsAtBottom: return { area.getBottomLeft(), area.getTopLeft() };
        case Bar::TabsAtLeft: return { area.getTopLeft(), area.getTopRight() };
        case Bar::TabsAtRight: return { area.getTopRight(), area.getTopLeft() };
        case Bar::TabsAtTop: break;
    }

    return { area.getTopLeft(), area.getBottomLeft() };
}

// The tab that is switched on gets its plain colour. The others shade from lighter at the bar's
// outer edge to darker where they meet the content, whichever side the bar is on.
juce::FillType getFill (const juce::TabBarButton& button)
{
    const auto colour = button.getTabBackgroundColour();

    if (button.getToggleState())
        return colour;

    const auto line = inwards (button.getActiveArea().toFloat(), button.getTabbedButtonBar().getOrientation());
    return juce::ColourGradient (colour.brighter (0.2f), line.getStart(), colour.darker (0.1f), line.getEnd(), false);
}

juce::Path getShape (const juce::TabBarButton& button)
{
    constexpr float corner = 3.0f;

    const auto area = button.getActiveArea().toFloat();
    const auto left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();

    juce::Path shape;
    // The half pixels put the one-pixel outline on pixel centres: a free-standing tab 100 wide at
    // x = 0 runs from 0.5 to 99.5. At a height of 24 the bottom edge lies at 25, so its stroke
    // falls below the tab's area. A connected side keeps square corners.
    shape.addRoundedRectangle (area.getX() + (left ? -0.5f : 0.5f), area.getY() + 0.5f,
                               area.getWidth() - (right ? 0.0f : 1.0f), area.getHeight() + 0.5f, corner, corner, ! left,
                               ! right, false, false);
    return shape;
}

/// Turns upright text about the area's centre so that it runs along the bar.
juce::AffineTransform alongTheBar (juce::Rectangle<float> area, Bar::Orientation orientation)
{
    const auto quarterTurns = orientation == Bar::TabsAtLeft ? -1.0f : orientation == Bar::TabsAtRight ? 1.0f : 0.0f;
    return juce::AffineTransform::rotation (quarterTurns * juce::MathConstants<float>::halfPi, area.getCentreX(),
                                            area.getCentreY());
}

} // namespace

int LookAndFeel_TB::getTabButtonBestWidth (juce::TabBarButton& button, int depth)
{
    const auto& text = button.getButtonText();
    auto width =
        juce::Font (static_cast<float> (depth) * 0.666f).getStringWidth (text.trim()) + 2 * getTabButtonOverlap (depth);

    // Along a vertical bar, the extra component takes up its height.
    if (const auto* extra = button.getExtraComponent())
        width += button.getTabbedButtonBar().isVertical() ? extra->getHeight() : extra->getWidth();

    // A header's tab, ".h", may be as narrow as it is high.
    if (text.length() == 2)
        return std::clamp (width, depth, 8 * depth);

    // With a depth of 30 the result lies between 61 and 241, but for a two-character name between
    // 30 and 240.
    return std::clamp (width, 2 * depth, 8 * depth) + 1;
}

void LookAndFeel_TB::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto& bar = button.getTabbedButtonBar();
    const auto shape = getShape (button);

    g.setFillType (getFill (button));
    g.fillPath (shape);
    g.setColour (button.findColour (Bar::tabOutlineColourId));
    g.strokePath (shape, juce::PathStrokeType (1.0f));

    const auto area = button.getTextArea().toFloat();
    // On a vertical bar a text area of 20 by 80 becomes 80 by 20 about the same centre. The
    // quarter turn below brings it back onto the original area.
    const auto upright = bar.isVertical() ? area.withSizeKeepingCentre (area.getHeight(), area.getWidth()) : area;

    juce::TextLayout text;
    createTabTextLayout (button, upright.getWidth(), upright.getHeight(),
                         getTextColour (button, isMouseOver || isMouseDown), text);

    // This affects all later drawing, so the shape must already be painted.
    g.addTransform (alongTheBar (area, bar.getOrientation()));
    text.draw (g, upright);
}

juce::Colour LookAndFeel_TB::getTextColour (const juce::TabBarButton& button, bool isHighlighted) const
{
    const auto& bar = button.getTabbedButtonBar();
    const auto id = button.isFrontTab() ? Bar::frontTextColourId : Bar::tabTextColourId;

    // A colour set on the bar itself wins, then one set on this look and feel. Failing both, the
    // text contrasts with the tab, and being disabled outweighs being highlighted.
    if (bar.isColourSpecified (id))
        return bar.findColour (id);

    if (isColourSpecified (id))
        return findColour (id);

    const auto alpha = ! button.isEnabled() ? 0.3f : isHighlighted ? 1.0f : 0.8f;
    return button.getTabBackgroundColour().contrasting().withMultipliedAlpha (alpha);
}

} // namespace ateliq
