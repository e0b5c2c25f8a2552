#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq::test
{

/// Leaves the picture in the build folder as "screenshots/<name>.png", for a person to look at.
void saveScreenshot (const juce::Image&, const juce::String& name);

/// Paints the component, saves the picture and returns it.
juce::Image saveScreenshot (juce::Component&, const juce::String& name, float scale = 1.0f);

} // namespace ateliq::test
