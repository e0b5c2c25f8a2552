/*
 * Carries rich text and an extra action inside an ordinary JUCE menu item, and paints such items.
 * `attachTo` puts a copy of the RichItem into a reference-counted callback on the item, and `of`
 * gets it back from there, also for `draw`. `draw` cuts the icon column off the left and any arrow
 * off the right, and the text gets what remains.
 */
#include "workbench/menus/RichItem.h"

namespace ateliq
{
namespace
{

struct Carrier final : juce::PopupMenu::CustomCallback
{
    explicit Carrier (RichItem itemToCarry) : item (std::move (itemToCarry)) {}

    bool menuItemTriggered() override
    {
        if (item.onTriggered)
            item.onTriggered();

        // True lets JUCE go on to report the item's ID; false would end the menu as if nothing had
        // been chosen.
        return true;
    }

    const RichItem item;
};

void drawSeparator (juce::Graphics& g, juce::Rectangle<int> area)
{
    area.reduce (5, 0);
    // In a row 10 high this takes off 4, so the two lines lie at 4 and 5, on either side of the
    // middle.
    area.removeFromTop (area.getHeight() / 2 - 1);

    for (const auto colour : { 0x33000000u, 0x66ffffffu })
    {
        g.setColour (juce::Colour (colour));
        g.fillRect (area.removeFromTop (1));
    }
}

void drawIconOrTick (juce::Graphics& g, juce::Rectangle<float> area, const juce::PopupMenu::Item& item,
                     juce::LookAndFeel& look)
{
    // An image takes precedence, so a ticked item that has one shows no tick.
    if (item.image != nullptr)
    {
        item.image->drawWithin (g, area, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                                1.0f);
    }
    else if (item.isTicked)
    {
        const auto tick = look.getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (area, true));
    }
}

void drawArrow (juce::Graphics& g, juce::Rectangle<int> strip, float size)
{
    const auto x = static_cast<float> (strip.getX());
    const auto y = static_cast<float> (strip.getCentreY());

    juce::Path arrow;
    arrow.addTriangle (x, y - 0.5f * size, x, y + 0.5f * size, x + 0.6f * size, y);
    g.fillPath (arrow);
}

bool leadsToSubMenu (const juce::PopupMenu::Item& item)
{
    // With an ID of 0 an empty sub-menu still counts; an item with an ID of its own needs a
    // sub-menu with something in it.
    return item.subMenu != nullptr && (item.itemID == 0 || item.subMenu->getNumItems() > 0);
}

} // namespace

RichItem RichItem::of (const juce::PopupMenu::Item& item)
{
    // The cast gives null for an item with no callback or with one of another type, and both fall
    // through to plain text.
    if (const auto* carrier = dynamic_cast<const Carrier*> (item.customCallback.get()))
        return carrier->item;

    RichItem plain;
    plain.text.setText (item.text);
    return plain;
}

void RichItem::attachTo (juce::PopupMenu::Item& item) const
{
    // JUCE measures the item, and a combo box reports it, by its plain text.
    item.text = text.getText();
    // This replaces any callback that the item had. The carrier holds a copy, so later changes to
    // this object do not reach the menu.
    item.customCallback = new Carrier (*this);
}

void RichItem::draw (juce::Graphics& g, juce::Rectangle<int> area, const juce::PopupMenu::Item& item,
                     bool isHighlighted, juce::LookAndFeel& look, const Style& style)
{
    if (item.isSeparator)
        return drawSeparator (g, area);

    auto rest = area.reduced (style.margin);
    // A default-constructed colour stands for none set. The result is for tick, arrow and
    // shortcut; the text brings its own colours.
    auto colour = item.colour != juce::Colour() ? item.colour : look.findColour (juce::PopupMenu::textColourId);

    if (isHighlighted)
    {
        g.setColour (look.findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (rest);
        colour = look.findColour (juce::PopupMenu::highlightedTextColourId);
    }

    // This has to follow the highlight, which replaces the colour and would undo the fading.
    if (! item.isEnabled)
        colour = colour.withAlpha (0.3f);

    const auto font = look.getPopupMenuFont();

    g.setColour (colour);
    drawIconOrTick (g, rest.removeFromLeft (rest.getHeight() * 5 / 4).reduced (3).toFloat(), item, look);

    if (leadsToSubMenu (item))
    {
        const auto size = 0.6f * font.getAscent();
        drawArrow (g, rest.removeFromRight (static_cast<int> (size) + style.arrowGap), size);
    }

    rest.removeFromRight (3);
    of (item).text.draw (g, rest.withHeight (rest.getHeight() + style.textOverhang).toFloat());

    if (item.shortcutKeyDescription.isNotEmpty())
    {
        // A row 26 high allows 20, so a font 24 high is cut to 20 and the shortcut is drawn at 15.
        const auto fittedHeight = std::min (font.getHeight(), static_cast<float> (area.getHeight()) / 1.3f);

        g.setColour (style.shortcutColour.value_or (colour));
        g.setFont (font.withHeight (0.75f * fittedHeight).withHorizontalScale (0.95f));
        g.drawText (item.shortcutKeyDescription, rest, juce::Justification::centredRight, true);
    }
}

} // namespace ateliq
