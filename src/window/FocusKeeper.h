#pragma once

#include "platform/HostFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq
{

/// Sees that the keyboard focus stays with what the user has clicked.
///
/// Whenever the host's frame is clicked, moved or brought back to the front, the host takes the focus for itself. What
/// the user types next would then work the host's shortcuts.
class FocusKeeper final : private juce::MouseListener
{
public:
    /// The window must be in a native window inside that frame.
    FocusKeeper (juce::Component& window, platform::HostFrame&);
    ~FocusKeeper() override;

    /// To be called on every tick.
    void update();

private:
    void mouseDown (const juce::MouseEvent&) override;

    juce::Component& window;
    platform::HostFrame& frame;

    /// From a click on our window until one on the host's own part of the frame.
    bool wantsFocus = false;
};

} // namespace ateliq
