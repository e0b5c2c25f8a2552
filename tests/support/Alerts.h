#pragma once

#include "support/Wait.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq::test
{

/// The alert window that the user has to answer first, or null.
inline juce::AlertWindow* openAlert()
{
    return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
}

/// Its title, a full stop and its message. Empty without one.
inline juce::String textOfOpenAlert()
{
    return openAlert() != nullptr ? openAlert()->getDescription() : juce::String();
}

/// Types into the open alert window's field, if it has one, presses a button and waits for the window to go.
[[nodiscard]] inline bool answerAlert (const juce::String& button, const juce::String& typed = {})
{
    const juce::Component::SafePointer window (openAlert());

    if (window == nullptr)
        return false;

    if (auto* field = window->getTextEditor ("text"))
        field->setText (typed);

    window->triggerButtonClick (button);
    return waitUntil ([&] { return window == nullptr; });
}

} // namespace ateliq::test
