#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq
{

/// Sees that the keyboard focus stays with what the user has clicked.
///
/// Inside a host, a click is what brings the focus back to our window. X reports that only after the click, and JUCE
/// answers by returning the focus to whatever had it before it went away.
class FocusKeeper final : private juce::MouseListener
{
public:
    explicit FocusKeeper (juce::Component& windowToWatch) : window (windowToWatch)
    {
        window.addMouseListener (this, true);
    }

    ~FocusKeeper() override { window.removeMouseListener (this); }

private:
    void mouseDown (const juce::MouseEvent&) override
    {
        auto* peer = window.getPeer();

        if (peer == nullptr || ! window.hasKeyboardFocus (true)
            || peer->getLastFocusedSubcomponent() == juce::Component::getCurrentlyFocusedComponent())
            return;

        // Losing the focus is the only thing that makes a peer remember where it was.
        peer->handleFocusLoss();
        peer->handleFocusGain();
    }

    juce::Component& window;
};

} // namespace ateliq
