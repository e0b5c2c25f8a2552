#include "workbench/editor/Editors.h"

#include "toolchain/Debugger.h"

namespace ateliq::Code
{

Editors::Editors (juce::TabbedComponent& tabsToSearch) : tabs (tabsToSearch) {}

Editor* Editors::findEditor (const juce::String& fileName) const
{
    return dynamic_cast<Editor*> (tabs.getTabContentComponent (findEditorTab (fileName)));
}

int Editors::findEditorTab (const juce::String& fileName) const
{
    for (int index = 0; index < tabs.getNumTabs(); ++index)
        if (const auto* editor = dynamic_cast<Editor*> (tabs.getTabContentComponent (index)))
            if (editor->source.file.getFileName() == fileName)
                return index;

    return -1;
}

void Editors::goToLocation (Debugger& debugger)
{
    // Each editor marks the location if it is in its own source, and otherwise drops the mark that it had.
    for (auto* editor : *this)
        editor->setDebugger (&debugger);

    if (const auto tab = findEditorTab (debugger.getStopLocation().file); tab >= 0)
        tabs.setCurrentTabIndex (tab);
}

void Editors::resetLocation()
{
    if (std::exchange (shown, {}).file.isNotEmpty())
        for (auto* editor : *this)
            editor->resetLocation();
}

} // namespace ateliq::Code
