#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq
{

/// Draws the two small triangles, one pointing up and one down, that mark a menu.
inline void drawMenuArrows (juce::Graphics& g, juce::Rectangle<int> area, const juce::ComboBox& box)
{
    const auto at = [frame = area.toFloat()] (float x, float y) { return frame.getRelativePoint (x, y); };

    juce::Path arrows;
    arrows.addTriangle (at (0.5f, 0.25f), at (0.7f, 0.45f), at (0.3f, 0.45f));
    arrows.addTriangle (at (0.5f, 0.75f), at (0.7f, 0.55f), at (0.3f, 0.55f));

    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withMultipliedAlpha (box.isEnabled() ? 1.0f : 0.3f));
    g.fillPath (arrows);
}

} // namespace ateliq
