#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace ateliq
{

class OpenMenu;

/// JUCE's popup menu with rich text in its items, open for no longer than this object lives.
///
/// Keep it as a member, declared after its look and feel, and its callback can safely use the owner:
///
///     menu.clear();
///     menu.addItem (1, richText ("Normalise", font, white), true, normalise);
///     menu.showMenuAsync ({}, [this] (int id) { ... });
///
/// In the open menu Tab chooses as Return does, a lone item needs no highlight to be chosen, and letters go nowhere.
class PopupMenu : public juce::PopupMenu
{
public:
    PopupMenu() = default;
    ~PopupMenu();

    /// A copy has the items and the look, and is not open.
    PopupMenu (const PopupMenu&);
    PopupMenu& operator= (const PopupMenu&);

    /// Takes the items of a stock menu.
    explicit PopupMenu (const juce::PopupMenu& items) : juce::PopupMenu (items) {}

    using juce::PopupMenu::addItem;
    using juce::PopupMenu::addSubMenu;

    void addItem (int itemResultID, const juce::AttributedString& itemText, bool isEnabled = true,
                  bool isTicked = false);

    /// The shortcut text stands at the right-hand end of the item.
    void addItem (int itemResultID, const juce::AttributedString& itemText, const juce::String& shortcutText,
                  bool isEnabled, bool isTicked);

    void addSubMenu (const juce::AttributedString& subMenuName, const juce::PopupMenu& subMenu, bool isEnabled = true,
                     std::unique_ptr<juce::Drawable> icon = {}, bool isTicked = false, int itemResultID = 0);

    /// Has the items that are in the menu now drawn that many pixels lower in their rows.
    void setTopInset (int topInset);

    /// Without one, the menu looks as `juce::LookAndFeel_V3` draws it. See also `RichItem::LookAndFeelMethods`.
    void setLookAndFeel (juce::LookAndFeel* newLookAndFeel) { look = newLookAndFeel; }

    /// Opens the menu, in place of the window that it may have open already. An empty menu does not open.
    ///
    /// The callback gets the chosen id, or 0 when the user closes the menu. The key listener sees each key before the
    /// menu does. Neither is called once the menu has been dismissed, shown again or destroyed.
    void showMenuAsync (const Options&, std::function<void (int)> callback, juce::KeyListener* = nullptr);

    /// Closes the menu without calling back.
    void dismiss();

    /// The menu's window while it is open, or else null.
    juce::Component* getMenuWindow() const;

private:
    // These run a nested message loop, during which a host may close the plug-in's window.
    using juce::PopupMenu::show;
    using juce::PopupMenu::showAt;
    using juce::PopupMenu::showMenu;

    juce::WeakReference<juce::LookAndFeel> look;
    std::weak_ptr<OpenMenu> openMenu;
};

} // namespace ateliq
