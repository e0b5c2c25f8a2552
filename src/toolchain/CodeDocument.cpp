/*
 * Keeps a set of breakpoint lines in step with the text by listening to the document's own edits.
 * Both listener callbacks lead to `followEditAt`, which compares the line count with the one after
 * the previous edit and moves the breakpoints below the edit by the difference. That works only if
 * `linesBeforeEdit` is renewed at every edit, even one that moves nothing.
 */
#include "toolchain/CodeDocument.h"

namespace ateliq
{

CodeDocument::CodeDocument()
{
    setNewLineCharacters ("\n");
    addListener (this);
}

CodeDocument::~CodeDocument()
{
    removeListener (this);
}

bool CodeDocument::isBreakpoint (int line) const
{
    return hasLine (line) && breakpoints.contains (line);
}

bool CodeDocument::toggleBreakpoint (int line)
{
    if (hasLine (line) && breakpoints.erase (line) == 0)
        breakpoints.insert (line);

    return isBreakpoint (line);
}

int CodeDocument::getBreakpoints (juce::Array<int>* result) const
{
    // Collected apart, so that lines already in `result` are not counted.
    juce::Array<int> found;

    for (const auto line : breakpoints)
        if (hasLine (line))
            found.add (line);

    if (result != nullptr)
        result->addArray (found);

    return found.size();
}

void CodeDocument::setBreakpoints (const juce::Array<int>& linesToSet)
{
    for (const auto line : linesToSet)
        if (hasLine (line))
            breakpoints.insert (line);
}

void CodeDocument::clearBreakpoints()
{
    breakpoints.clear();
}

void CodeDocument::loadText (const juce::String& text, bool clearUndo)
{
    // Earlier steps of the history hold positions in the old text, so undoing must bring that text back first.
    newTransaction();
    replaceAllContent (text);
    newTransaction();
    setSavePoint();

    if (clearUndo)
        clearUndoHistory();
}

bool CodeDocument::loadFromStream (juce::InputStream& stream, bool clearUndo)
{
    loadText (stream.readEntireStreamAsString(), clearUndo);
    return true;
}

void CodeDocument::codeDocumentTextInserted (const juce::String&, int index)
{
    followEditAt (index);
}

void CodeDocument::codeDocumentTextDeleted (int start, int)
{
    followEditAt (start);
}

void CodeDocument::followEditAt (int index)
{
    // An empty document says that it has no line, but its first insertion lands in line 1 all the same.
    const auto lineCount = std::max (1, getNumLines());
    const auto added = lineCount - std::exchange (linesBeforeEdit, lineCount);

    if (added == 0)
        return;

    const auto edited = Position (*this, index).getLineNumber() + 1;
    std::set<int> moved;

    for (const auto line : breakpoints)
    {
        if (line <= edited)
            moved.insert (line);
        else if (line + added > edited)
            moved.insert (line + added);
    }

    breakpoints = std::move (moved);
}

} // namespace ateliq
