/*
 * Checks how breakpoints, kept as line numbers that count from 1, stay in step with a document's
 * text through edits, undo and loading. The text changes through insertText, replaceSection or a
 * load, and breakpointsOf reads back what is left. A breakpoint whose line is lost to an edit does
 * not come back when the edit is undone.
 */
#include "toolchain/CodeDocument.h"

#include <gmock/gmock.h>

namespace ateliq
{
namespace
{

std::vector<int> breakpointsOf (const CodeDocument& document)
{
    juce::Array<int> lines;
    // getBreakpoints appends to the array and does not clear it, hence a new one for each call.
    document.getBreakpoints (&lines);
    return { lines.begin(), lines.end() };
}

} // namespace

TEST (CodeDocument, BreakpointsAreOnlySetOnLinesThatExist)
{
    CodeDocument document;
    document.loadText ("a\nb\n", true);

    EXPECT_FALSE (document.toggleBreakpoint (0));
    EXPECT_FALSE (document.toggleBreakpoint (4));
    // Two line breaks make three lines, and the empty last one can hold a breakpoint too.
    EXPECT_TRUE (document.toggleBreakpoint (3));
    // Adds to what is set: 5 and -1 have no line and are dropped, 1 and 2 join 3. Toggling 2 then
    // clears it and returns false, which leaves 1 and 3.
    document.setBreakpoints ({ 5, 1, 2, -1 });
    EXPECT_FALSE (document.toggleBreakpoint (2));

    juce::Array<int> lines { 99 };
    EXPECT_EQ (document.getBreakpoints (nullptr), 2);
    EXPECT_EQ (document.getBreakpoints (&lines), 2);
    EXPECT_EQ (lines, (juce::Array<int> { 99, 1, 3 }));

    document.insertText (4, "c\nd\ne\n");
    EXPECT_THAT (breakpointsOf (document), testing::ElementsAre (1, 3));
}

TEST (CodeDocument, BreakpointsFollowTheirLines)
{
    const struct
    {
        const char* what;
        int start, end;
        const char* inserted;
        std::vector<int> after, afterUndo;
    } cases[] {
        { "typing", 4, 4, "x", { 2, 4 }, { 2, 4 } },
        { "splitting the line", 4, 4, "\n", { 2, 5 }, { 2, 4 } },
        { "a break at the line's start", 3, 3, "\n", { 2, 5 }, { 2, 4 } },
        { "pasting above", 0, 0, "x\r\ny\n", { 4, 6 }, { 2, 4 } },
        { "joining it to the line above", 2, 3, "", { 3 }, { 4 } },
        { "joining the next line to it", 5, 6, "", { 2, 3 }, { 2, 4 } },
        { "removing a range", 4, 10, "", { 2 }, { 2 } },
        { "removing everything", 0, 14, "", {}, {} },
    };

    for (const auto& edit : cases)
    {
        CodeDocument document;
        document.loadText ("11\n22\n33\n44\n55", true);
        document.setBreakpoints ({ 2, 4 });

        document.replaceSection (edit.start, edit.end, edit.inserted);
        EXPECT_EQ (breakpointsOf (document), edit.after) << edit.what;
        document.undo();
        EXPECT_EQ (breakpointsOf (document), edit.afterUndo) << edit.what;
    }
}

TEST (CodeDocument, AHistoryThatIsKeptThroughALoadStillFitsTheText)
{
    CodeDocument document;
    document.loadText ("one\ntwo\n", true);
    document.insertText (8, "three\n");
    document.setBreakpoints ({ 1, 2 });

    juce::MemoryInputStream stream ("a\nb", 3, false);
    // With false the history is kept, and the load itself becomes a step that undo can take back.
    EXPECT_TRUE (document.loadFromStream (stream, false));
    EXPECT_FALSE (document.hasChangedSinceSavePoint());
    EXPECT_THAT (breakpointsOf (document), testing::ElementsAre (1));

    document.undo();
    EXPECT_EQ (document.getAllContent(), "one\ntwo\nthree\n");
    document.undo();
    EXPECT_EQ (document.getAllContent(), "one\ntwo\n");
    EXPECT_FALSE (document.getUndoManager().canUndo());
}

} // namespace ateliq
