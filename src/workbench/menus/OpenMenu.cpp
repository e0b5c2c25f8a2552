/*
 * Runs one showing of a menu, standing between JUCE's windows and the owner. The show method hands
 * JUCE a copy of the items with this object as look and feel; each window that opens then
 * registers it as key and mouse listener. Drawing goes on to the owner's look. A choice or a
 * cancellation ends in finish, which cuts the ties to the owner before calling back.
 */
#include "workbench/menus/OpenMenu.h"

#include "workbench/menus/RichItem.h"

namespace ateliq
{

std::weak_ptr<OpenMenu> OpenMenu::show (const juce::PopupMenu& items, const Options& options, juce::LookAndFeel* look,
                                        std::function<void (int)> callback, juce::KeyListener* keyListener)
{
    // Made before any window opens, because construction records which component has the keyboard
    // focus.
    const auto menu = std::make_shared<OpenMenu>();
    menu->ownersLook = look;
    menu->callback = std::move (callback);
    menu->keyListener = keyListener;
    // JUCE asks this object for colours, not the owner's look, so the background has to be copied.
    menu->setColour (juce::PopupMenu::backgroundColourId,
                     menu->look().findColour (juce::PopupMenu::backgroundColourId));

    auto shown = items;

    for (juce::PopupMenu::MenuItemIterator iterator (shown, true); iterator.next();)
    {
        auto& item = iterator.getItem();
        auto rich = RichItem::of (item);
        // Notes the id as soon as the item is triggered, ahead of JUCE's own report;
        // chooseHighlightedItem depends on that.
        rich.onTriggered = [self = menu.get(), id = item.itemID] { self->chosenID = id; };
        rich.attachTo (item);
    }

    shown.setLookAndFeel (menu.get());
    // The callback shares ownership of the menu. The weak pointer returned here does not, and
    // expires once the last owner lets go.
    shown.showMenuAsync (options, [menu] (int result) { menu->finish (result); });
    return menu;
}

void OpenMenu::dismiss()
{
    // The owner is forgotten before the window is told to close, so that calls made during or
    // after closing find nothing of it.
    ownersLook = nullptr;
    callback = nullptr;
    keyListener = nullptr;

    // Escape closes this menu with its sub-menus. `dismissAllActiveMenus` would close other instances' menus too.
    if (window != nullptr)
        window->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
}

juce::Component* OpenMenu::getWindow() const
{
    // A closed window can linger until JUCE deletes it, so being modal is what counts as open. The
    // false lets the window count even with a sub-menu in front of it.
    return window != nullptr && window->isCurrentlyModal (false) ? window.getComponent() : nullptr;
}

void OpenMenu::finish (int result)
{
    // Taken out first, since dismiss clears the member. JUCE's later report of the same choice, or
    // of the Escape, then finds no callback, so the owner hears once at most.
    const auto callOnce = std::move (callback);
    dismiss();

    if (callOnce)
        callOnce (result);
}

void OpenMenu::chooseHighlightedItem (juce::Component& menuWindow)
{
    // A single child is a lone item; the down key highlights it so that Return has something to
    // trigger.
    if (menuWindow.getNumChildComponents() == 1)
        menuWindow.keyPressed (juce::KeyPress (juce::KeyPress::downKey));

    menuWindow.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    // JUCE reports the choice in a later message, which the keys of a fast typist would overtake.
    if (chosenID != 0)
        finish (chosenID);
}

bool OpenMenu::keyPressed (const juce::KeyPress& key, juce::Component* menuWindow)
{
    // The owner's listener comes first and may claim even Return or Tab. Keys that nobody claims
    // here, such as the arrows, go on to JUCE.
    if (keyListener != nullptr && keyListener->keyPressed (key, menuWindow))
        return true;

    if (key.isKeyCode (juce::KeyPress::returnKey) || key.isKeyCode (juce::KeyPress::tabKey))
    {
        chooseHighlightedItem (*menuWindow);
        return true;
    }

    // JUCE would take a space for a choice.
    return key.isKeyCode (juce::KeyPress::spaceKey) || juce::CharacterFunctions::isLetter (key.getTextCharacter());
}

void OpenMenu::mouseDown (const juce::MouseEvent&)
{
    // A click gives the menu's window X's focus. When that window closes, the focus would pass to the host's own
    // window and not to ours inside it, and what the user types next would be lost.
    if (auto* peer = focusOwner != nullptr ? focusOwner->getPeer() : nullptr)
        peer->grabFocus();
}

juce::LookAndFeel& OpenMenu::look()
{
    // The weak reference turns null when the owner's look is deleted, and drawing goes on with the
    // standard one.
    return ownersLook != nullptr ? *ownersLook : standardLook;
}

void OpenMenu::preparePopupMenuWindow (juce::Component& newWindow)
{
    // Sub-menus pass through here too; the first window is the top-level one, which dismiss has to
    // close.
    if (window == nullptr)
        window = &newWindow;

    newWindow.addKeyListener (this);
    newWindow.addMouseListener (this, true);
}

void OpenMenu::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    look().drawPopupMenuBackground (g, width, height);
}

void OpenMenu::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                           const juce::String& title)
{
    look().drawPopupMenuSectionHeader (g, area, title);
}

void OpenMenu::drawPopupMenuUpDownArrow (juce::Graphics& g, int width, int height, bool isScrollUpArrow)
{
    look().drawPopupMenuUpDownArrow (g, width, height, isScrollUpArrow);
}

void OpenMenu::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardHeight, int& width,
                                          int& height)
{
    look().getIdealPopupMenuItemSize (text, isSeparator, standardHeight, width, height);
}

void OpenMenu::drawPopupMenuItemWithOptions (juce::Graphics& g, const juce::Rectangle<int>& row, bool isHighlighted,
                                             const juce::PopupMenu::Item& item, const Options&)
{
    // Only the top edge moves: a row at 40 of height 20 with an inset of 4 is drawn at 44 with
    // height 16.
    const auto area = row.withTop (row.getY() + RichItem::of (item).topInset);

    if (auto* methods = dynamic_cast<RichItem::LookAndFeelMethods*> (&look()))
        methods->drawPopupMenuItem (g, area, item, isHighlighted);
    else
        RichItem::draw (g, area, item, isHighlighted, look(), {});
}

} // namespace ateliq
