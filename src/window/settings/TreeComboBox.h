#pragma once

#include "workbench/menus/ComboBox.h"

namespace ateliq
{

/// A combo box whose items are paths, such as "filters/Comb", shown in a sub-menu for each folder.
class TreeComboBox final : public ComboBox
{
public:
    void addItem (const juce::String& path, int id);

    /// The path that the item was added with. Empty if there is no such item, as for the id 0.
    juce::String getItemPath (int id) const;

private:
    /// The menu of the folder in which the path ends. Folders that are missing on the way are made.
    static juce::PopupMenu& getSubMenu (juce::PopupMenu&, const juce::String& path);

    /// The sub-menu of that name, on this level only.
    static juce::PopupMenu::Item* findMenuItem (const juce::PopupMenu&, const juce::String& folder);

    static juce::String getItemPath (int id, const juce::PopupMenu&);
};

} // namespace ateliq
