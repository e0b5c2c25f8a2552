#include "window/DevicePixels.h"

namespace ateliq
{

float getDevicePixelScale (const juce::Component& component)
{
    const auto& outermost = *component.getTopLevelComponent();
    const auto* peer = outermost.getPeer();
    const auto screenScale = peer != nullptr ? static_cast<float> (peer->getPlatformScaleFactor()) : 1.0f;

    // The scales are uniform, so a unit's width shows them all.
    const auto unit = outermost.getLocalArea (&component, juce::Rectangle<float> (1.0f, 1.0f));
    return unit.getWidth() * outermost.getDesktopScaleFactor() * screenScale;
}

} // namespace ateliq
