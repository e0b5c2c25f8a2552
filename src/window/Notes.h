#pragma once

#include "workbench/Component.h"

namespace ateliq
{

/// Puts a note in the code panel's status bar for five seconds.
inline void showNote (Code::Component& codePanel, const juce::String& text)
{
    codePanel.getStatusBar().showMessage (text, 5000);
}

/// Also leaves the note in view in the console, until the next build or load clears that.
inline void showLastingNote (Code::Component& codePanel, const juce::String& text)
{
    showNote (codePanel, text);

    // Not as the mini plugin's text, which the console may have switched off.
    codePanel.getConsole().output.addLine (text);
    codePanel.setConsole (Code::Console::Mode::Output, true);
}

} // namespace ateliq
