#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <set>

namespace ateliq
{

/// A code document whose lines can carry a breakpoint. Lines are numbered from 1 here; other numbers are ignored.
///
/// A breakpoint belongs to its line and follows edits. It stays on the upper half of a line that is split, and
/// goes when its line is joined to the one above.
class CodeDocument : public juce::CodeDocument, private juce::CodeDocument::Listener
{
public:
    CodeDocument();
    ~CodeDocument() override;

    bool isBreakpoint (int line) const;

    /// Returns whether the line has a breakpoint now.
    bool toggleBreakpoint (int line);

    /// Counts the breakpoints and, unless `result` is null, appends their lines to it in ascending order.
    int getBreakpoints (juce::Array<int>* result) const;

    /// Adds to the breakpoints that are there.
    void setBreakpoints (const juce::Array<int>& linesToSet);
    void clearBreakpoints();

    /// Replaces the whole text and sets the save point. Only line 1 keeps its breakpoint. Where the undo history
    /// is kept, the replacement becomes its latest step.
    void loadText (const juce::String& text, bool clearUndo);

    /// `loadText` with the stream's content. Always true.
    bool loadFromStream (juce::InputStream&, bool clearUndo);

private:
    void codeDocumentTextInserted (const juce::String&, int index) override;
    void codeDocumentTextDeleted (int start, int end) override;
    void followEditAt (int index);
    bool hasLine (int line) const { return line >= 1 && line <= getNumLines(); }

    std::set<int> breakpoints;
    int linesBeforeEdit = 1;
};

} // namespace ateliq
