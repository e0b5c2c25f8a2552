/*
 * Lays out and paints a tabbed panel from a single split of its bounds into tab strip, content and
 * outline. `getAreas` makes that split through the virtual `getTabArea`, and both `paint` and
 * `resized` start from it, so an override moves the drawing and the contents together. The derived
 * panel uses this to keep a strip free at the bottom for its logo.
 */
#include "workbench/TabbedComponent.h"

namespace ateliq
{

// Strip and remaining content together make up the area passed in: from 400 by 300 with a depth of
// 30 at the top, it returns 400 by 30 and leaves 400 by 270.
juce::Rectangle<int> TabbedComponent::getTabArea (juce::Rectangle<int>& content, juce::BorderSize<int>& outline,
                                                  juce::TabbedButtonBar::Orientation orientation)
{
    using Bar = juce::TabbedButtonBar;
    const auto depth = getTabBarDepth();

    switch (orientation)
    {
        case Bar::TabsAtTop: outline.setTop (0); return content.removeFromTop (depth);
        case Bar::TabsAtBottom: outline.setBottom (0); return content.removeFromBottom (depth);
        case Bar::TabsAtLeft: outline.setLeft (0); return content.removeFromLeft (depth);
        case Bar::TabsAtRight: outline.setRight (0); return content.removeFromRight (depth);
    }

    return {};
}

int TabbedComponent::indexOfTab (const juce::String& name) const
{
    return getTabNames().indexOf (name);
}

void TabbedComponent::setOutline (int thickness)
{
    // Our copy must be set first, because the base's setter calls `resized`, which reads it. The
    // same goes for the indent.
    outlineWidth = thickness;
    juce::TabbedComponent::setOutline (thickness);
}

void TabbedComponent::setIndent (int thickness)
{
    indent = thickness;
    juce::TabbedComponent::setIndent (thickness);
}

TabbedComponent::Areas TabbedComponent::getAreas()
{
    Areas areas { {}, getLocalBounds(), juce::BorderSize<int> (outlineWidth) };
    areas.strip = getTabArea (areas.content, areas.outline, getOrientation());
    return areas;
}

void TabbedComponent::paint (juce::Graphics& g)
{
    const auto areas = getAreas();

    g.fillAll (findColour (backgroundColourId));
    g.reduceClipRegion (areas.content);
    g.fillAll (getTabBackgroundColour (getCurrentTabIndex()));

    if (hasOutline())
    {
        // With the inner part cut out of the clip region, the fill reaches only the border.
        g.excludeClipRegion (areas.outline.subtractedFrom (areas.content));
        g.fillAll (findColour (outlineColourId));
    }
}

void TabbedComponent::resized()
{
    const auto areas = getAreas();
    getTabbedButtonBar().setBounds (areas.strip);

    // Hidden tabs are laid out too, so their contents already fit when they come to the front.
    for (int index = getNumTabs(); --index >= 0;)
        if (auto* content = getTabContentComponent (index))
            content->setBounds (areas.outline.subtractedFrom (areas.content).reduced (indent));
}

TabbedComponent_::TabbedComponent_() : TabbedComponent (juce::TabbedButtonBar::TabsAtTop) {}

void TabbedComponent_::setContentBottom (int y)
{
    if (std::exchange (contentBottom, y) == y)
        return;

    resized();
    repaint();
}

void TabbedComponent_::setLogo (const juce::Image& newLogo)
{
    logo = newLogo;
    repaint();
}

void TabbedComponent_::paint (juce::Graphics& g)
{
    constexpr float corner = 4.0f, logoWidth = 140.625f, logoHeight = 25.0f, logoMargin = 11.0f, logoGap = 4.0f;

    // The shift puts the outline on pixel centres: content from y = 30 to 300 is drawn from 29.5
    // to 299.5.
    const auto area = getAreas().content.toFloat().reduced (0.5f, 0.0f).translated (0.0f, -0.5f);

    juce::Path panel;
    panel.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), corner, corner, false,
                               false, true, true);

    g.setColour (getTabBackgroundColour (getCurrentTabIndex()));
    g.fillPath (panel);

    if (hasOutline())
    {
        g.setColour (findColour (outlineColourId));
        g.strokePath (panel, juce::PathStrokeType (1.0f));
    }

    if (logo.isValid() && contentBottom != 0)
    {
        // Images are drawn with the opacity of the current colour, which may be translucent.
        g.setOpacity (1.0f);
        g.drawImage (logo, { static_cast<float> (getWidth()) - logoMargin - logoWidth,
                             static_cast<float> (contentBottom) + logoGap, logoWidth, logoHeight });
    }
}

juce::Rectangle<int> TabbedComponent_::getTabArea (juce::Rectangle<int>& content, juce::BorderSize<int>& outline,
                                                   juce::TabbedButtonBar::Orientation)
{
    // The logo's strip counts as a thick bottom outline. At a height of 600 with the contents
    // ending at 560 it is 40, while the painted panel still reaches down to 600. In a component no
    // taller than `contentBottom`, the outline stays as it was.
    if (contentBottom != 0 && getHeight() > contentBottom)
        outline.setBottom (getHeight() - contentBottom);

    return TabbedComponent::getTabArea (content, outline, juce::TabbedButtonBar::TabsAtTop);
}

void TabbedComponent_::currentTabChanged (int newIndex, const juce::String& newName)
{
    if (onTabChange)
        onTabChange (newIndex, newName);
}

} // namespace ateliq
