/*
 * Shows a combo box's items in a PopupMenu rather than JUCE's own list. Items are kept in the
 * box's root menu; each showing works on a copy, so ticks and the placeholder never reach the
 * originals. The chosen id comes back through an asynchronous callback.
 */
#include "workbench/menus/ComboBox.h"

namespace ateliq
{
namespace
{

juce::PopupMenu::Options listOptions (juce::ComboBox& box)
{
    // The look and feel wants the box's label, which is reachable only as a child.
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return box.getLookAndFeel().getOptionsForComboBoxPopupMenu (box, *label);

    return juce::PopupMenu::Options().withTargetComponent (box);
}

} // namespace

void ComboBox::addItem (const juce::String& newItemText, const juce::String& annotation, int newItemId)
{
    if (newItemId == 0 || newItemText.isEmpty())
        return;

    auto item = PopupMenu::Item (newItemText).setID (newItemId);
    item.shortcutKeyDescription = annotation;
    getRootMenu()->addItem (std::move (item));
}

void ComboBox::showPopup()
{
    // Assigning also dismisses a list that is still open.
    list = PopupMenu (*getRootMenu());

    for (PopupMenu::MenuItemIterator items (list, true); items.next();)
        if (auto& item = items.getItem(); item.itemID != 0)
            item.isTicked = item.itemID == getSelectedId();

    if (list.getNumItems() == 0)
        list.addItem (1, getTextWhenNoChoicesAvailable(), false);

    const auto select = [this] (int id)
    {
        // Comes before the id is checked, so that a cancelled list also leaves the box ready to
        // open again.
        hidePopup();

        if (id != 0)
            setSelectedId (id);
    };

    // The list lets go of the look and feel at once: the box's may be taken away, and deleted, before the box is.
    list.setLookAndFeel (&getLookAndFeel());
    list.showMenuAsync (listOptions (*this), select);
    list.setLookAndFeel (nullptr);
}

} // namespace ateliq
