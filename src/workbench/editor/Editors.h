#pragma once

#include "workbench/editor/Editor.h"

namespace ateliq::Code
{

/// The panel's editors, and the way from the debugger's stop location to the right tab.
class Editors : public juce::OwnedArray<Editor>
{
public:
    /// The tabs in which the editors are shown.
    explicit Editors (juce::TabbedComponent&);

    /// The editor of the file with that name, which has no folder part; or null.
    Editor* findEditor (const juce::String& fileName) const;

    /// The index of that editor's tab, or -1.
    int findEditorTab (const juce::String& fileName) const;

    /// Brings the line at which the debugger has stopped into view, if it is in one of our sources.
    void goToLocation (Debugger&);

    /// Takes the stop location away from every editor, if one is shown.
    void resetLocation();

    Location shown; ///< The last stop location that was taken from the debugger.

private:
    juce::TabbedComponent& tabs;
};

} // namespace ateliq::Code
