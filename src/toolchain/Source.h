#pragma once

#include "toolchain/Breakpoint.h"
#include "toolchain/CodeDocument.h"
#include "toolchain/TextEncoding.h"

namespace ateliq::Code
{

/// One file of a project and the document in which it is edited. The file need not exist.
class Source
{
public:
    /// Turns to another file, and drops the breakpoints, the undo history and any unsaved changes.
    void load (const juce::File&);

    /// Reads the file again, keeping the breakpoints and the undo history. A document with unsaved changes keeps
    /// its text. Returns whether the file could be read.
    bool reload();

    /// Replaces the file in one step, so that a failure leaves it as it was. An untouched document is not written
    /// over its file, and an empty one makes no new file. A failure's message is meant for the user.
    juce::Result save();

    /// Whether the last save wrote as UTF-8 a file that had been read one byte to a character, because the text had
    /// come to hold a character that no byte stands for.
    bool becameUtf8() const { return turnedToUtf8; }

    /// Whether the text differs from what was last read or written. Unlike the document's save point, this is not
    /// misled by an undo that is followed by another edit.
    bool hasUnsavedChanges() const;

    /// Appends the document's breakpoints in the order of their lines, and returns how many those were.
    int getBreakpoints (Breakpoints& result) const;

    juce::File file;
    CodeDocument document;

private:
    void show (std::string_view bytes);

    juce::String savedText;
    Encoding encoding = Encoding::utf8;
    bool turnedToUtf8 = false;
};

} // namespace ateliq::Code
