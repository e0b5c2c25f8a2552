#pragma once

#include "workbench/menus/PopupMenu.h"

namespace ateliq
{

/// JUCE's combo box, with a list that is drawn and worked as every `PopupMenu` is.
class ComboBox : public juce::ComboBox
{
public:
    using juce::ComboBox::addItem;
    using juce::ComboBox::ComboBox;

    /// The annotation stands at the right-hand end of the item in the list. An empty text or the id 0 adds nothing.
    void addItem (const juce::String& newItemText, const juce::String& annotation, int newItemId);

    void showPopup() override;

private:
    PopupMenu list;
};

} // namespace ateliq
