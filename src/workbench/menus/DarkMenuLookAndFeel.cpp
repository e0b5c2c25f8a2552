/*
 * Draws and measures menu rows in a flat dark style. The constructor sets the colours, and the
 * drawing methods look them up again at each call, so a later setColour takes effect there. Item
 * rows are handed on to RichItem, while titles and scroll arrows are drawn here. Measuring and
 * drawing share the font from getPopupMenuFont.
 */
#include "workbench/menus/DarkMenuLookAndFeel.h"

#include "workbench/Typefaces.h"

namespace ateliq
{
namespace
{

// Links font and row both ways: a font of height 20 asks for a row of 22, and a row of 22 allows a
// font of at most 20.
constexpr float rowHeightPerFontHeight = 1.1f;

const juce::Colour titleColour { 0xff202020 };

} // namespace

DarkMenuLookAndFeel::DarkMenuLookAndFeel (int paddingToUse) : padding (paddingToUse)
{
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff404040));
    setColour (juce::PopupMenu::textColourId, juce::Colours::white);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff264f78));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
}

void DarkMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
}

void DarkMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, juce::Rectangle<int> area,
                                             const juce::PopupMenu::Item& item, bool isHighlighted)
{
    RichItem::draw (g, area, item, isHighlighted, *this,
                    { .margin = 0, .arrowGap = padding, .textOverhang = 100, .shortcutColour = juce::Colours::grey });
}

void DarkMenuLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                      const juce::String& title)
{
    const auto name = chooseTypeface ({ "Arial", "Liberation Sans", juce::Font::getDefaultSansSerifFontName() });
    g.setFont (juce::Font (name, getPopupMenuFont().getHeight(), juce::Font::bold));
    g.setColour (titleColour);
    // The padding is taken off the height as well as added to the top, so the title stays inside
    // its area.
    g.drawFittedText (title, area.getX() + 3, area.getY() + padding, area.getWidth() - 16, area.getHeight() - padding,
                      juce::Justification::centredLeft, 1);
}

void DarkMenuLookAndFeel::drawPopupMenuUpDownArrow (juce::Graphics& g, int width, int height, bool isScrollUpArrow)
{
    const auto background = findColour (juce::PopupMenu::backgroundColourId);
    const auto h = static_cast<float> (height);

    // The half at the menu's outer edge is opaque and the other fades out towards the items, which
    // seem to slide under the arrow. Scrolling up, the fade runs from the middle to the bottom;
    // scrolling down, from the middle to the top.
    g.setGradientFill (
        juce::ColourGradient::vertical (background, 0.5f * h, background.withAlpha (0.0f), isScrollUpArrow ? h : 0.0f));
    g.fillRect (1, 1, width - 2, height - 2);

    const auto middle = 0.5f * static_cast<float> (width);
    // At a height of 20, the upward arrow has its base at 12 and its tip at 6; the downward one
    // swaps them.
    const auto base = (isScrollUpArrow ? 0.6f : 0.3f) * h;
    const auto tip = (isScrollUpArrow ? 0.3f : 0.6f) * h;

    juce::Path arrow;
    arrow.addTriangle (middle - 0.3f * h, base, middle + 0.3f * h, base, middle, tip);
    g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (0.5f));
    g.fillPath (arrow);
}

void DarkMenuLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardHeight,
                                                     int& width, int& height)
{
    if (isSeparator)
    {
        width = 50;
        height = standardHeight > 0 ? standardHeight / 2 : 10;
        return;
    }

    auto font = getPopupMenuFont();

    // A fixed row height can only shrink the font, never enlarge it.
    if (standardHeight > 0)
        font.setHeight (std::min (font.getHeight(), static_cast<float> (standardHeight) / rowHeightPerFontHeight));

    height = standardHeight > 0 ? standardHeight : juce::roundToInt (font.getHeight() * rowHeightPerFontHeight);
    // The width is measured after the font has been fitted; two row heights are added to leave
    // room around the text.
    width = font.getStringWidth (text) + 2 * height;
}

} // namespace ateliq
