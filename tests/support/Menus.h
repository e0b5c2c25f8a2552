#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace ateliq::test
{

/// The plain texts of the menu's own items, headers among them.
inline std::vector<std::string> rowsOf (const juce::PopupMenu& menu)
{
    std::vector<std::string> rows;

    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        rows.push_back (items.getItem().text.toStdString());

    return rows;
}

/// The window of the innermost open menu, or null.
///
/// JUCE closes a menu within 50 ms unless one of its windows has the focus, so work it before the message loop runs.
inline juce::Component* openMenuWindow()
{
    auto* modal = juce::Component::getCurrentlyModalComponent();
    return modal != nullptr && modal->getName() == "menu" ? modal : nullptr;
}

/// The plain texts that the innermost open menu shows. None without a menu.
inline std::vector<std::string> rowsOfOpenMenu()
{
    std::vector<std::string> rows;

    if (auto* window = openMenuWindow())
        for (auto* row : window->getChildren())
            rows.push_back (row->getAccessibilityHandler()->getTitle().toStdString());

    return rows;
}

/// Presses a key in the innermost open menu, and returns whether it was consumed.
inline bool pressInMenu (const juce::KeyPress& key)
{
    auto* window = openMenuWindow();
    return window != nullptr && window->getPeer()->handleKeyPress (key);
}

} // namespace ateliq::test
