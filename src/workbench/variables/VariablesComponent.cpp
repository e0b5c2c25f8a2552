/*
 * Shows a variable tree as a table whose cells are looked up by row number at the moment they are
 * needed. The log is parsed into root, pruned, and then counted into rows, the number the table is
 * told. Whatever changes root or the marks in its names has to be followed by refresh, or the
 * table would work with an old count. A double click changes a mark in the tree itself, so the
 * open state lives there and is lost with the next update.
 */
#include "workbench/variables/VariablesComponent.h"

#include "workbench/Colours.h"
#include "workbench/variables/VariableTree.h"

namespace ateliq::Code
{
namespace
{

namespace Attribute = VariableTree::Attribute;

struct Column
{
    int id;
    const char* attribute; ///< Also its title.
    int width;
};

// Joins each column id to the attribute it shows; the constructor and cellText both read this
// table, so a new column needs only an entry here and an id.
constexpr Column columns[] = { { VariablesComponent::Name, Attribute::name, 100 },
                               { VariablesComponent::Value, Attribute::value, 75 },
                               { VariablesComponent::Type, Attribute::type, 200 } };

constexpr int minColumnWidth = 50;
constexpr int maxColumnWidth = 400;
constexpr int rowHeight = 16;
constexpr int indentPerLevel = 10;

juce::Colour backgroundColour()
{
    return brumodebug.withMultipliedBrightness (0.25f);
}

juce::Colour highlightColour()
{
    return brumodebug.withMultipliedBrightness (0.5f);
}

juce::Colour textColour (const juce::XmlElement& variable, bool isType)
{
    // Scope is tested before anything else, so a global's type is grey as well.
    if (VariableTree::isGlobal (variable))
        return juce::Colours::grey;

    if (variable.getStringAttribute (Attribute::scope) == "Argument")
        return (isType ? brumodebug : juce::Colours::lightgrey).withBrightness (0.75f);

    return isType ? brumodebug : juce::Colours::white;
}

juce::String cellText (const juce::XmlElement* variable, int columnId)
{
    // A null variable or an unknown column id gives an empty string.
    for (const auto& column : columns)
        if (variable != nullptr && column.id == columnId)
            return variable->getStringAttribute (column.attribute);

    return {};
}

void drawText (juce::Graphics& g, const juce::String& text, int x, int width, int height)
{
    g.drawText (text, x, 0, width, height, juce::Justification::centredLeft, true);
}

/// The name, indented, behind a guide bar and the triangle that stands for its mark.
void paintName (juce::Graphics& g, const juce::String& name, int depth, juce::Colour colour, int width, int height)
{
    // At depth 2 the name starts at 22, the mark at 12 and the guide bar at 4. At depth 0 the bar
    // would fall left of the cell, so it is skipped.
    const int x = depth * indentPerLevel + 2;
    const int markX = x - indentPerLevel;

    if (depth > 0)
    {
        g.setColour (brumodebug.withBrightness (0.5f));
        g.fillRect (markX - 8, 0, 3, height);
    }

    const auto m = static_cast<float> (markX);
    juce::Path mark;

    // A closed variable gets a triangle pointing right, an open one a triangle pointing down.
    // Without a mark the path stays empty, which decides below whether the first character is part
    // of the name.
    if (name[0] == VariableTree::closedMark)
        mark.addTriangle (m, 4, m + 6, 8, m, 12);
    else if (name[0] == VariableTree::openMark)
        mark.addTriangle (m, 6, m + 8, 6, m + 4, 12);

    g.setColour (colour);
    g.fillPath (mark);

    if (mark.isEmpty())
        drawText (g, name, x, width - 4, height);
    else
        drawText (g, name.substring (1), x, width - 14, height);
}

} // namespace

// Starts from an empty log, because row lookups dereference root without a check. The count stays
// 0 until the first update, so no rows are shown before it.
VariablesComponent::VariablesComponent() : root (VariableTree::parse (Debug::MemoryIterator ({})))
{
    for (const auto& column : columns)
        table.getHeader().addColumn (column.attribute, column.id, column.width, minColumnWidth, maxColumnWidth);

    table.setHeaderHeight (rowHeight);
    table.setRowHeight (rowHeight);
    table.setColour (juce::ListBox::backgroundColourId, backgroundColour());
    table.setColour (juce::ListBox::textColourId, brumodebug);
    table.setColour (juce::ListBox::outlineColourId, brumodebug);
    table.setModel (this);
    addAndMakeVisible (table);
}

void VariablesComponent::update (const Debug::VariablesLog& log)
{
    // A selection is kept by row number, which would point at some other variable in the new tree.
    table.deselectAllRows();
    root = VariableTree::parse (log.read());
    VariableTree::prune (*root);
    refresh();
}

void VariablesComponent::refresh()
{
    // The count has to be renewed first, as updateContent asks getNumRows for it.
    rows = VariableTree::getNumRows (*root);
    table.updateContent();
    repaint();
}

juce::String VariablesComponent::getText (int row, int columnId) const
{
    return cellText (VariableTree::getRow (*root, row).element, columnId);
}

void VariablesComponent::paintRowBackground (juce::Graphics& g, int, int, int, bool isSelected)
{
    if (isSelected)
        g.fillAll (highlightColour());
}

void VariablesComponent::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    if (const auto [variable, depth] = VariableTree::getRow (*root, row); variable != nullptr)
    {
        const auto text = cellText (variable, columnId);
        const auto colour = textColour (*variable, columnId == Type);

        if (columnId == Name)
        {
            // The test is on the value, not the name, so the row is found whatever the variable is
            // called.
            const bool isThis = cellText (variable, Value) == VariableTree::thisValue;
            g.setFont (isThis ? font.boldened() : font);
            paintName (g, text, depth, isThis ? juce::Colours::white : colour, width, height);
        }
        else
        {
            // A value wholly in brackets is a note about the variable rather than its contents,
            // and is greyed.
            const bool isRemark = text.startsWithChar ('(') && text.endsWithChar (')');
            g.setFont (font);
            g.setColour (isRemark ? juce::Colours::grey : colour);
            drawText (g, text, 2, width - 4, height);
        }
    }

    // Drawn last and also for rows without a variable, so the column line is unbroken.
    g.setColour (juce::Colours::black.withAlpha (0.2f));
    g.fillRect (width - 1, 0, 1, height);
}

void VariablesComponent::cellDoubleClicked (int row, int, const juce::MouseEvent&)
{
    if (auto* variable = VariableTree::getRow (*root, row).element)
    {
        // Does nothing to a variable without a mark; the refresh is then merely redundant.
        VariableTree::toggle (*variable);
        refresh();
    }
}

void VariablesComponent::paint (juce::Graphics& g)
{
    // Not the clip region: a repaint of one row would then draw a small frame of its own.
    const auto area = getLocalBounds().reduced (2).toFloat();

    g.setColour (backgroundColour());
    g.fillRoundedRectangle (area, 4);
    g.setColour (highlightColour());
    g.drawRoundedRectangle (area, 4, 2);
}

void VariablesComponent::resized()
{
    // The margin leaves room for the rounded frame that paint draws around the table.
    table.setBounds (getLocalBounds().reduced (8));
}

} // namespace ateliq::Code
