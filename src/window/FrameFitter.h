#pragma once

#include "platform/HostFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq
{

/// Has the host's frame follow the window's own changes of size, where the host does not see to that.
///
/// Some LV2 hosts take the size that we ask for as a mere minimum, and others resize only the inside of their frame.
/// A frame that holds more than our window and the host's bars above it is left alone.
class FrameFitter
{
public:
    /// The window must be in a native window inside that frame.
    FrameFitter (juce::Component& window, platform::HostFrame&);

    /// To be called from the window's `resized`, before the host hears of the new size.
    void windowResized();

    /// To be called on every tick.
    void update();

    /// Until the frame has followed, the host may give the window its old size again for a moment.
    bool isSettled() const { return ticksLeft == 0; }

    /// Whether the window's size is one that the host gave it, as when the user drags the frame, rather than ours.
    /// What the window asks for after that, a host may take as the least size of its frame.
    bool isSizedByHost() const { return sizedByHost; }

private:
    juce::Point<int> sizeInPixels (const juce::Component&) const;

    juce::Component& window;
    platform::HostFrame& frame;
    bool fillsFrame = false, sizedByHost = false;
    juce::Point<int> wanted;
    int ticksLeft = 0;
};

} // namespace ateliq
