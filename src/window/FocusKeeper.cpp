#include "window/FocusKeeper.h"

namespace ateliq
{

FocusKeeper::FocusKeeper (juce::Component& windowToWatch, platform::HostFrame& hostFrame)
    : window (windowToWatch),
      frame (hostFrame)
{
    window.addMouseListener (this, true);
}

FocusKeeper::~FocusKeeper()
{
    window.removeMouseListener (this);
}

void FocusKeeper::update()
{
    auto* peer = window.getPeer();

    if (peer == nullptr || ! wantsFocus)
        return;

    // Unless the user is in the middle of a text, the keys are better off with the host.
    const auto isTyping = dynamic_cast<juce::TextInputTarget*> (peer->getLastFocusedSubcomponent()) != nullptr;

    if (! isTyping || ! frame.isActive() || peer->isFocused())
        return;

    if (frame.isPointerOverHost())
        wantsFocus = false;
    else
        peer->grabFocus();
}

void FocusKeeper::mouseDown (const juce::MouseEvent&)
{
    wantsFocus = true;

    // JUCE leaves the keys alone where it has them already, but the host may be about to take them for this click.
    frame.takeFocus();

    // X reports that the focus is back only after the click, and JUCE answers by returning it to whatever had it
    // before it went away.
    auto* peer = window.getPeer();

    if (peer == nullptr || ! window.hasKeyboardFocus (true)
        || peer->getLastFocusedSubcomponent() == juce::Component::getCurrentlyFocusedComponent())
        return;

    // Losing the focus is the only thing that makes a peer remember where it was.
    peer->handleFocusLoss();
    peer->handleFocusGain();
}

} // namespace ateliq
