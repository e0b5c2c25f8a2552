/*
 * Exercises a Source, a document tied to one file, against real bytes in the scratch home. A
 * typical test puts bytes on disk and loads them, edits the document or changes the file behind
 * its back, then saves or reloads. It then compares both sides, the document's text and the file's
 * raw bytes.
 */
#include "toolchain/Source.h"

#include "platform/Files.h"
#include "support/FullDisk.h"
#include "support/ScratchHome.h"

#include <gmock/gmock.h>

#include <fstream>

namespace ateliq::Code
{

using namespace std::string_literals;
namespace fs = std::filesystem;

struct SourceTest : testing::Test
{
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the next call. Binary mode keeps every \r and \n as given.
    void write (const std::string& bytes) const { std::ofstream (platform::toPath (file), std::ios::binary) << bytes; }
    // A missing file reads as "(no file)", which can't be mistaken for an empty one.
    std::string onDisk() const { return platform::readFile (file).value_or ("(no file)"); }

    void open (const std::string& bytes)
    {
        write (bytes);
        source.load (file);
    }

    const juce::File file = test::home().getChildFile ("Echo.k");
    Source source;
};

TEST_F (SourceTest, AReloadKeepsTheBreakpointsThatStillHaveALine)
{
    open ("1\n2\n3\n4");
    source.document.setBreakpoints ({ 2, 4 });
    write ("a\nb\nc");

    EXPECT_TRUE (source.reload());
    EXPECT_EQ (source.document.getAllContent(), "a\nb\nc");
    EXPECT_FALSE (source.hasUnsavedChanges());

    Breakpoints breakpoints;
    EXPECT_EQ (source.getBreakpoints (breakpoints), 1);
    EXPECT_EQ (breakpoints[0], (Breakpoint { file, 2 }));

    // A reload without a file returns false and also empties the document, which has no unsaved
    // changes here.
    file.deleteFile();
    EXPECT_FALSE (source.reload());
    EXPECT_EQ (source.document.getAllContent(), "");
}

TEST_F (SourceTest, AReloadOfTheSameTextMovesNoCaretAndAddsNothingToUndo)
{
    open ("one\n");
    source.document.insertText (4, "two\n");
    ASSERT_TRUE (source.save());

    // "one\n" fills positions 0 to 3, so 5 lies inside "two". A reload that replaced the text
    // would move this maintained position and put its own step on top of the undo history.
    juce::CodeDocument::Position caret (source.document, 5);
    caret.setPositionMaintained (true);
    source.reload();
    EXPECT_EQ (caret.getPosition(), 5);

    source.document.undo();
    EXPECT_EQ (source.document.getAllContent(), "one\n");
}

TEST_F (SourceTest, UnsavedChangesSurviveAReloadEvenWhereTheSavePointMissesThem)
{
    open ("");
    source.document.insertText (0, "saved");
    ASSERT_TRUE (source.save());
    // The undo steps back from the save point and the next edit steps forward again, so JUCE's
    // document believes it is at the saved state although its text differs.
    source.document.undo();
    source.document.insertText (0, "typed");
    ASSERT_FALSE (source.document.hasChangedSinceSavePoint());

    source.reload();
    EXPECT_EQ (source.document.getAllContent(), "typed");
    ASSERT_TRUE (source.save());
    EXPECT_EQ (onDisk(), "typed");
}

TEST_F (SourceTest, SavingLeavesAloneWhatTheUserHasNotTouched)
{
    // Nothing is on disk and the document is empty, so saving succeeds without making a file.
    // Below, a deleted file does come back, because the document has text.
    source.load (file);
    EXPECT_TRUE (source.save());
    EXPECT_FALSE (file.exists());

    open ("ours");
    write ("another editor's");
    EXPECT_TRUE (source.save());
    EXPECT_EQ (onDisk(), "another editor's");

    file.deleteFile();
    EXPECT_TRUE (source.save());
    EXPECT_EQ (onDisk(), "ours");
}

TEST_F (SourceTest, AnEditChangesNoOtherByteOfTheFileAndReadsBackAsTyped)
{
    // Bytes that are valid UTF-8 stay UTF-8, with their byte order mark if they had one. One
    // invalid byte makes the whole file Latin-1: beside a stray \xFF, even \xC3\xAB counts as two
    // characters, and ü is saved as \xFC.
    const struct
    {
        // The s suffix on the literals keeps the bytes after an embedded \0.
        std::string bytes;
        const char* typed;
        std::string saved;
        bool becomesUtf8 = false;
    } cases[] {
        { "// Zo\xC3\xAB \xF0\x9F\x8E\xB8\n"s, " €", "// Zo\xC3\xAB \xF0\x9F\x8E\xB8\n \xE2\x82\xAC"s },
        { "\xEF\xBB\xBF// marked\r\n"s, " €", "\xEF\xBB\xBF// marked\r\n \xE2\x82\xAC"s },
        { "// Zo\xEB in Latin-1\n"s, " é", "// Zo\xEB in Latin-1\n \xE9"s },
        { "// \xC3\xAB and a stray \xFF\r"s, " ü", "// \xC3\xAB and a stray \xFF\r \xFC"s },
        { "a\0b\xED\xA0\x80\xE2\x82"s, " ü", "a\0b\xED\xA0\x80\xE2\x82 \xFC"s },

        // A character that Latin-1 does not have turns the whole file into UTF-8.
        { "// caf\xE9"s, " € → ü", "// caf\xC3\xA9 \xE2\x82\xAC \xE2\x86\x92 \xC3\xBC"s, true },
        { "a\0\xE2\x82"s, " €", "a\xE2\x90\x80\xC3\xA2\xC2\x82 \xE2\x82\xAC"s, true },
    };

    for (const auto& [bytes, typed, saved, becomesUtf8] : cases)
    {
        SCOPED_TRACE (testing::PrintToString (bytes));
        open (bytes);
        source.document.insertText (source.document.getNumCharacters(), juce::String::fromUTF8 (typed));
        // Taken before the save, to compare with what a fresh load gives. In the last case the
        // document already holds U+2400 for the zero byte, and the conversion writes that as
        // \xE2\x90\x80.
        const auto text = source.document.getAllContent();

        ASSERT_TRUE (source.save());
        EXPECT_EQ (onDisk(), saved);
        EXPECT_EQ (source.becameUtf8(), becomesUtf8);

        source.load (file);
        EXPECT_EQ (source.document.getAllContent(), text);
    }
}

TEST_F (SourceTest, AFileThatBecomesUtf8SaysSoOnce)
{
    open ("// caf\xE9");
    source.document.insertText (0, juce::String::fromUTF8 ("€"));
    ASSERT_TRUE (source.save());
    EXPECT_TRUE (source.becameUtf8());

    // The file is UTF-8 by now, so this save converts nothing and the flag must fall back to
    // false.
    source.document.insertText (0, juce::String::fromUTF8 ("€"));
    ASSERT_TRUE (source.save());
    EXPECT_FALSE (source.becameUtf8());
    EXPECT_EQ (onDisk(), "\xE2\x82\xAC\xE2\x82\xAC// caf\xC3\xA9");
}

TEST_F (SourceTest, NewLinesAreLikeThoseOfTheFile)
{
    open ("a\r\nb");
    EXPECT_EQ (source.document.getNewLineCharacters(), "\r\n");
    open ("a\nb");
    EXPECT_EQ (source.document.getNewLineCharacters(), "\n");
}

TEST_F (SourceTest, SavingKeepsLinksAndPermissions)
{
    const auto link = test::home().getChildFile ("Link.k");
    const auto permissions = fs::perms::owner_all | fs::perms::group_read;
    write ("old");
    fs::permissions (platform::toPath (file), permissions);
    // The target is relative, so it is resolved from the link's own folder.
    fs::create_symlink ("Echo.k", platform::toPath (link));

    source.load (link);
    source.document.replaceAllContent ("new");
    ASSERT_TRUE (source.save());

    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (onDisk(), "new");
    EXPECT_EQ (fs::status (platform::toPath (file)).permissions(), permissions);
}

TEST_F (SourceTest, AFailedSaveSaysSoAndLosesNeitherTheFileNorTheEdit)
{
    open ("the old text");
    source.document.replaceAllContent ("the new text");

    const auto result = test::onFullDisk ([&] { return source.save(); });
    EXPECT_TRUE (result.getErrorMessage().startsWith ("Could not save Echo.k: ")) << result.getErrorMessage();
    EXPECT_EQ (onDisk(), "the old text");
    // A count of one means that the failed save left no temporary file beside the old one.
    EXPECT_EQ (test::home().getNumberOfChildFiles (juce::File::findFiles), 1);
    EXPECT_TRUE (source.hasUnsavedChanges() && source.document.hasChangedSinceSavePoint());

    // Needs no further edit, because the failed save left the document marked as changed.
    EXPECT_TRUE (source.save());
    EXPECT_EQ (onDisk(), "the new text");
}

} // namespace ateliq::Code
