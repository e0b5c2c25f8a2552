#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq
{

/// How many of the screen's pixels one unit of the component spans: the scale of its own transform and of its
/// parents' (where a host puts its own scale), then the desktop's, then that of the screen its window is on.
/// Off the desktop there is no screen, and the desktop's scale is the last.
float getDevicePixelScale (const juce::Component&);

} // namespace ateliq
