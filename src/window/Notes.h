#pragma once

#include "workbench/Component.h"

namespace ateliq
{

/// Puts a note in the code panel's status bar for five seconds.
inline void showNote (Code::Component& codePanel, const juce::String& text)
{
    codePanel.getStatusBar().showMessage (text, 5000);
}

} // namespace ateliq
