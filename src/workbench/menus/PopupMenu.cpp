/*
 * Adds rich text to JUCE's menu and ties an open showing to this object's life. The text is
 * attached to ordinary items, which the base class stores. Showing hands them to an OpenMenu, of
 * which only a weak pointer is kept; destruction, assignment and another showing all dismiss it
 * first.
 */
#include "workbench/menus/PopupMenu.h"

#include "workbench/menus/OpenMenu.h"
#include "workbench/menus/RichItem.h"

namespace ateliq
{

PopupMenu::~PopupMenu()
{
    dismiss();
}

// The open menu is left out, so that destroying the copy cannot close the original's window.
PopupMenu::PopupMenu (const PopupMenu& other) : juce::PopupMenu (other), look (other.look) {}

PopupMenu& PopupMenu::operator= (const PopupMenu& other)
{
    if (this == &other)
        return *this;

    // The open window shows the old items, whose ids its callback would report.
    dismiss();
    juce::PopupMenu::operator= (other);
    look = other.look;
    return *this;
}

void PopupMenu::addItem (int itemResultID, const juce::AttributedString& itemText, bool isEnabled, bool isTicked)
{
    addItem (itemResultID, itemText, juce::String(), isEnabled, isTicked);
}

void PopupMenu::addItem (int itemResultID, const juce::AttributedString& itemText, const juce::String& shortcutText,
                         bool isEnabled, bool isTicked)
{
    auto item = Item().setID (itemResultID).setEnabled (isEnabled).setTicked (isTicked);
    item.shortcutKeyDescription = shortcutText;
    RichItem { .text = itemText }.attachTo (item);
    addItem (std::move (item));
}

void PopupMenu::addSubMenu (const juce::AttributedString& subMenuName, const juce::PopupMenu& subMenu, bool isEnabled,
                            std::unique_ptr<juce::Drawable> icon, bool isTicked, int itemResultID)
{
    auto item = Item().setID (itemResultID).setTicked (isTicked).setImage (std::move (icon));
    // Without an id of its own, an item with an empty sub-menu offers nothing to choose and is
    // disabled.
    item.isEnabled = isEnabled && (itemResultID != 0 || subMenu.getNumItems() > 0);
    item.subMenu = std::make_unique<juce::PopupMenu> (subMenu);
    RichItem { .text = subMenuName }.attachTo (item);
    addItem (std::move (item));
}

void PopupMenu::setTopInset (int topInset)
{
    // The iterator does not descend, so items in sub-menus keep their inset.
    for (MenuItemIterator items (*this); items.next();)
    {
        auto rich = RichItem::of (items.getItem());
        rich.topInset = topInset;
        // The changed inset is held in a local value until it is attached again.
        rich.attachTo (items.getItem());
    }
}

void PopupMenu::showMenuAsync (const Options& options, std::function<void (int)> callback,
                               juce::KeyListener* keyListener)
{
    dismiss();
    openMenu = OpenMenu::show (*this, options, look, std::move (callback), keyListener);
}

void PopupMenu::dismiss()
{
    // The member is emptied before the call, so a nested dismiss finds nothing left to do. A
    // showing that has already gone fails to lock.
    if (const auto menu = std::exchange (openMenu, {}).lock())
        menu->dismiss();
}

juce::Component* PopupMenu::getMenuWindow() const
{
    const auto menu = openMenu.lock();
    return menu != nullptr ? menu->getWindow() : nullptr;
}

} // namespace ateliq
