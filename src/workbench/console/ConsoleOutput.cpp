/*
 * Keeps the text as a queue of wrapped lines and paints them on a page as tall as all their rows.
 * `add` splits its text into pieces, `append` joins each to an open last line or starts a new one,
 * and the oldest lines then go until `length` is within its limit. `length` and `numRows` are
 * running sums over `lines`, so `append` counts a line out before changing it and in again
 * afterwards. `fitPage` comes last, as the page's height follows from `numRows`.
 */
#include "workbench/console/ConsoleOutput.h"

#include "toolchain/Lines.h"
#include "workbench/console/ConsoleInput.h"
#include "workbench/editor/CodeFont.h"

namespace ateliq::Code
{
namespace
{

constexpr int indent = 4;
constexpr int fewestColumns = 20;

/// A line that never ends is broken here, so that adding to it stays quick and its start can be forgotten.
constexpr int longestOpenLine = 10'000;

// The order of the tests matters: a command after the prompt stays black even if it contains ":
// error: ".
juce::Colour colourOf (const juce::String& line)
{
    if (line.startsWith (ConsoleInput::prompt))
        return juce::Colours::black;

    if (line.contains (": error: ") || line.contains (": fatal error: "))
        return { 192, 0, 0 };

    if (line.contains (": warning: "))
        return { 192, 96, 0 };

    return juce::Colours::grey;
}

/// Breaks a line into at least one row, after a space where the row has one.
juce::StringArray wrap (const juce::String& line, int columns)
{
    const auto spaced = line.replace ("\t", "    ");
    juce::StringArray rows;
    auto rest = spaced.getCharPointer();

    for (auto length = spaced.length(); length > columns;)
    {
        // With 20 columns, "error in the function declaration" has its last space within reach at
        // index 12, so the first row takes 13 characters and the other 20 fit in the last row. A
        // row without a space, or with one only at index 0, is cut at the full width.
        const auto lastSpace = juce::String (rest, static_cast<size_t> (columns)).lastIndexOfChar (' ');
        const auto taken = lastSpace > 0 ? lastSpace + 1 : columns;

        rows.add ({ rest, static_cast<size_t> (taken) });
        rest += taken;
        length -= taken;
    }

    rows.add (rest);
    return rows;
}

} // namespace

ConsoleOutput::ConsoleOutput()
    : font (codeFont()),
      rowHeight (juce::roundToInt (font.getHeight())),
      numColumns (fewestColumns)
{
    setOpaque (true);
    setScrollBarsShown (true, false);
    // The viewport must not delete the page, which is a member.
    setViewedComponent (&page, false);
}

void ConsoleOutput::add (const juce::String& text)
{
    // This has to be asked before the page grows, or the old end would no longer count as the end.
    const auto wasAtEnd = isAtEnd();

    for (const auto& line : Lines (text, false))
        if (line.text != ConsoleInput::prompt)
            append (line.text);

    const auto rowsBefore = numRows;

    // An open last line is never dropped here: it has at most `longestOpenLine` characters, so the
    // loop stops before it gets there.
    for (; length > maxLength; lines.pop_front())
        count (lines.front(), -1);

    // What the user is reading stays in place, although the rows above it have gone.
    fitPage (wasAtEnd, getViewPositionY() - (rowsBefore - numRows) * rowHeight);
}

void ConsoleOutput::addLine (const juce::String& line)
{
    // The leading break closes an open line, which would otherwise swallow the new one.
    add ((lastLineIsOpen ? "\n" : "") + line + "\n");
}

void ConsoleOutput::append (const juce::String& piece)
{
    if (lastLineIsOpen)
        count (lines.back(), -1);
    else
        lines.emplace_back();

    const auto text = piece.trimCharactersAtEnd ("\r\n");

    auto& line = lines.back();
    line.text += text;
    line.colour = colourOf (line.text);
    line.rows = wrap (line.text, numColumns);
    count (line, +1);

    // If trimming took something off, the piece had its break and the line is complete: "ab\n"
    // closes it, "ab" leaves it open.
    lastLineIsOpen = text == piece && line.text.length() <= longestOpenLine;
}

void ConsoleOutput::count (const Line& line, int sign)
{
    length += sign * (line.text.length() + 1);
    numRows += sign * line.rows.size();
}

void ConsoleOutput::clear()
{
    lines.clear();
    lastLineIsOpen = false;
    length = numRows = 0;
    fitPage (true, 0);
}

juce::String ConsoleOutput::getText() const
{
    juce::StringArray texts;

    for (const auto& line : lines)
        texts.add (line.text);

    return texts.joinIntoString ("\n");
}

bool ConsoleOutput::isAtEnd() const
{
    return getViewArea().getBottom() >= page.getHeight();
}

void ConsoleOutput::fitPage (bool showEnd, int otherwiseY)
{
    page.setSize (getWidth(), numRows * rowHeight + 2 * indent);
    // The viewport limits the position, so asking for the page's whole height shows the last
    // screenful.
    setViewPosition (0, showEnd ? page.getHeight() : otherwiseY);
    // The page can keep its size although its text has changed, and then `setSize` alone paints
    // nothing.
    page.repaint();
}

void ConsoleOutput::resized()
{
    // The view area is still that of the old size here.
    const auto wasAtEnd = isAtEnd();
    juce::Viewport::resized();

    const auto room = static_cast<float> (getWidth() - 2 * indent - getScrollBarThickness());
    const auto columns = std::max (fewestColumns, static_cast<int> (room / font.getStringWidthFloat ("0")));

    // Wrapping depends only on the number of columns, so most small changes of width need no new
    // rows. `length` stays as it is, since the text does.
    if (std::exchange (numColumns, columns) != columns)
    {
        numRows = 0;

        for (auto& line : lines)
        {
            line.rows = wrap (line.text, numColumns);
            numRows += line.rows.size();
        }
    }

    fitPage (wasAtEnd, getViewPositionY());
}

void ConsoleOutput::paint (juce::Graphics& g)
{
    // The component is declared opaque, so it has to fill its whole area.
    g.fillAll (juce::Colours::white);
}

void ConsoleOutput::Page::paint (juce::Graphics& g)
{
    const auto clip = g.getClipBounds().getVerticalRange();
    auto y = indent;

    g.setFont (owner.font);

    for (const auto& line : owner.lines)
    {
        for (const auto& row : line.rows)
        {
            if (clip.intersects ({ y, y + owner.rowHeight }))
            {
                g.setColour (line.colour);
                g.drawSingleLineText (row, indent, y + juce::roundToInt (owner.font.getAscent()));
            }

            // Rows out of view are not drawn but still take up their height.
            y += owner.rowHeight;
        }
    }
}

} // namespace ateliq::Code
