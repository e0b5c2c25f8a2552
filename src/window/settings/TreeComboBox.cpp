/*
 * Stores its items as nested popup menus, one for each folder. Adding a path walks down from the
 * root menu and makes the folders that are missing; looking up an id searches the tree depth first
 * and joins the folder names on the way back.
 */
#include "window/settings/TreeComboBox.h"

namespace ateliq
{

void TreeComboBox::addItem (const juce::String& path, int id)
{
    getSubMenu (*getRootMenu(), path).addItem (id, path.fromLastOccurrenceOf ("/", false, false));
}

juce::String TreeComboBox::getItemPath (int id) const
{
    // Sub-menus carry the id 0, and they are not items.
    return id == 0 ? juce::String() : getItemPath (id, *getRootMenu());
}

juce::PopupMenu& TreeComboBox::getSubMenu (juce::PopupMenu& menu, const juce::String& path)
{
    if (! path.containsChar ('/'))
        return menu;

    const auto folder = path.upToFirstOccurrenceOf ("/", false, false);

    if (findMenuItem (menu, folder) == nullptr)
        menu.addSubMenu (folder, {});

    // Searched for again, as addSubMenu returns nothing that leads to the new item.
    auto& item = *findMenuItem (menu, folder);
    item.isEnabled = true; // JUCE disables a sub-menu that is empty when it is added.
    // For "filters/old/Comb" this goes on in "filters" with "old/Comb", then in "old" with "Comb",
    // which has no slash left and ends it.
    return getSubMenu (*item.subMenu, path.fromFirstOccurrenceOf ("/", false, false));
}

juce::PopupMenu::Item* TreeComboBox::findMenuItem (const juce::PopupMenu& menu, const juce::String& folder)
{
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        if (auto& item = items.getItem(); item.subMenu != nullptr && item.text == folder)
            return &item;

    return nullptr;
}

juce::String TreeComboBox::getItemPath (int id, const juce::PopupMenu& menu)
{
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
    {
        const auto& item = items.getItem();

        if (item.itemID == id)
            return item.text;

        if (item.subMenu != nullptr)
            if (const auto rest = getItemPath (id, *item.subMenu); rest.isNotEmpty())
                return item.text + "/" + rest;
    }

    return {};
}

} // namespace ateliq
