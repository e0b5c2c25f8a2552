/*
 * Feeds malformed bytes to the project's own conversions and to JUCE, and checks that both read
 * them alike. The first test pins down what textOf makes of each form, and the second then uses
 * textOf as the measure for JUCE's strings. The third turns the same forms into file names and
 * lists them.
 */
#include "platform/Utf8.h"

#include "support/Malformed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace ateliq::platform
{
namespace
{

using test::shown;

TEST (Utf8, EachPieceThatIsNotUtf8BecomesOneReplacementAndNothingElseChanges)
{
    for (const auto& [bytes, text, form] : test::malformedForms)
    {
        SCOPED_TRACE (form);
        // The tail shows that reading picks up again after a bad piece, and the bytes alone,
        // further down, that it stops at the end.
        const auto converted = textOf (bytes + test::longTail);

        EXPECT_FALSE (isUtf8 (bytes));
        EXPECT_FALSE (exactTextOf (bytes));
        EXPECT_TRUE (isUtf8 (converted.toStdString()));
        EXPECT_EQ (shown (converted), text + test::longTail);
        EXPECT_EQ (shown (textOf (bytes)), text);
    }

    // The samples have characters of one to four bytes, and end with U+10FFFF, the highest code
    // point.
    for (const std::string text : { "", "plain", "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb8", "\xf4\x8f\xbf\xbf" })
    {
        EXPECT_TRUE (isUtf8 (text));
        EXPECT_EQ (textOf (text).toStdString(), text);
        // The "-" stands for a refusal, which keeps it apart from the empty text.
        EXPECT_EQ (exactTextOf (text).value_or ("-").toStdString(), text);
    }
}

/// The characters as JUCE reads them, one step at a time and in one go.
std::pair<std::u32string, std::u32string> charactersOf (const juce::String& text)
{
    std::u32string stepped;

    for (const auto character : text)
        stepped += static_cast<char32_t> (character);

    return { stepped, reinterpret_cast<const char32_t*> (text.toUTF32().getAddress()) };
}

// JUCE makes strings of outside bytes by itself too: of names in folders, of the environment, of its devices.
TEST (Utf8, TheJuceThatWeCompileReadsBytesThatAreNotUtf8AsTextOfDoesAndKeepsThem)
{
    for (const auto& form : test::malformedForms)
    {
        const auto bytes = form.bytes + test::longTail;
        const auto [expected, _] = charactersOf (textOf (bytes));
        SCOPED_TRACE (form.form);

        for (const auto& text :
             { juce::String (juce::CharPointer_UTF8 (bytes.c_str())), juce::String::fromUTF8 (bytes.c_str()),
               juce::String (juce::StringRef (bytes.c_str())) })
        {
            // Joining makes JUCE measure and copy the text, so a wrong length would lose or add
            // bytes here.
            const auto twice = text + text;
            EXPECT_EQ (twice.toStdString(), bytes + bytes);
            EXPECT_EQ (twice.getNumBytesAsUTF8(), 2 * bytes.size());
            EXPECT_EQ (charactersOf (text), std::pair (expected, expected));
            EXPECT_EQ (static_cast<size_t> (twice.length()), 2 * expected.size());
        }

        EXPECT_FALSE (juce::CharPointer_UTF8::isValidString (bytes.c_str(), static_cast<int> (bytes.size())));
    }

    const std::string text = "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb8 \xef\xbf\xbd \xf4\x8f\xbf\xbf";
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (text.c_str(), static_cast<int> (text.size())));
    EXPECT_EQ (charactersOf (juce::String (juce::CharPointer_UTF8 (text.c_str()))).first,
               U"Caf\u00e9 \u20ac \U0001f3b8 \ufffd \U0010ffff");
}

// Overlong forms of "/" and "." once made a name in a folder the path of another file or of the folder itself.
TEST (Utf8, TheJuceThatWeCompileListsEachNameInAFolderAsAFileInIt)
{
    // createTempFile only picks a name; making Documents creates the folder above it as well.
    const auto home = juce::File::createTempFile ("home");
    ASSERT_TRUE (home.getChildFile ("Documents").createDirectory());

    // With c0 af read as "/" and c0 ae as ".", the second name would be Documents/../victim.wav,
    // which is the first file.
    std::set<std::string> names { "victim.wav", "Documents\xc0\xaf\xc0\xae\xc0\xae\xc0\xafvictim.wav" };
    std::string slashes;

    // 60 pairs make 120 bytes, well within the 255 that Linux allows for a name.
    for (auto k = 0; k < 60; ++k)
        slashes += "\xc0\xaf";

    names.insert (slashes);

    for (const auto& form : test::malformedForms)
        names.insert (form.bytes + test::longTail);

    // Each file holds its own name, so that a file listed for another shows.
    for (const auto& name : names)
        std::ofstream (home.getFullPathName().toStdString() + "/" + name) << name;

    std::set<std::string> listed;

    for (const auto& entry : juce::RangedDirectoryIterator (home, false, "*", juce::File::findFiles))
    {
        const auto name = entry.getFile().getFileName().toStdString();
        SCOPED_TRACE (escaped (name));
        listed.insert (name);

        std::ifstream file (entry.getFile().getFullPathName().toStdString());
        EXPECT_EQ (std::string (std::istreambuf_iterator<char> (file), {}), name);
        EXPECT_EQ (entry.getFileSize(), static_cast<juce::int64> (name.size()));
        EXPECT_EQ (entry.getFile().getParentDirectory(), home);
    }

    // Equal sets mean that no name is lost, changed or listed as another; Documents is missing
    // since only files are asked for.
    EXPECT_EQ (listed, names);
    std::filesystem::remove_all (home.getFullPathName().toStdString());
}

TEST (Utf8, EscapesShowEveryByteThatIsNotPrintableAscii)
{
    // The backslash is printable and still becomes \x5c, so a literal one cannot be taken for the
    // start of an escape.
    EXPECT_EQ (escaped ("brumo://a/\xc0\xaf b\\\n"), "brumo://a/\\xc0\\xaf b\\x5c\\x0a");
}

} // namespace
} // namespace ateliq::platform
