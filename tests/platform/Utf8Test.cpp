#include "platform/Utf8.h"

#include "support/Malformed.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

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
        const auto converted = textOf (bytes + test::longTail);

        EXPECT_FALSE (isUtf8 (bytes));
        EXPECT_FALSE (exactTextOf (bytes));
        EXPECT_TRUE (isUtf8 (converted.toStdString()));
        EXPECT_EQ (shown (converted), text + test::longTail);
        EXPECT_EQ (shown (textOf (bytes)), text);
    }

    for (const std::string text : { "", "plain", "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb8", "\xf4\x8f\xbf\xbf" })
    {
        EXPECT_TRUE (isUtf8 (text));
        EXPECT_EQ (textOf (text).toStdString(), text);
        EXPECT_EQ (exactTextOf (text).value_or ("-").toStdString(), text);
    }
}

/// True when every lead byte has as many continuation bytes after it as JUCE steps over, and no other byte is one.
bool isWellFormed (const juce::String& text)
{
    for (const auto* byte = reinterpret_cast<const unsigned char*> (text.toRawUTF8()); *byte != 0;)
    {
        const auto lead = *byte++;
        const auto continuations = lead < 0x80 ? 0 : lead < 0xc0 ? -1 : lead < 0xe0 ? 1 : lead < 0xf0 ? 2 : 3;

        if (continuations < 0)
            return false;

        for (auto k = 0; k < continuations; ++k)
            if ((*byte++ & 0xc0) != 0x80)
                return false;
    }

    return true;
}

// JUCE makes strings of outside bytes by itself too: of names in folders, of the environment, of its devices.
TEST (Utf8, TheJuceThatWeCompileMakesWellFormedStringsOfAnyBytes)
{
    const auto folder = juce::File::createTempFile ("names");
    ASSERT_TRUE (folder.createDirectory());
    auto named = 0;

    for (const auto& form : test::malformedForms)
    {
        const auto bytes = form.bytes + test::longTail;
        SCOPED_TRACE (form.form);

        for (const auto& text :
             { juce::String (juce::CharPointer_UTF8 (bytes.c_str())), juce::String::fromUTF8 (bytes.c_str()),
               juce::String (juce::StringRef (bytes.c_str())) })
        {
            const auto twice = text + text;
            EXPECT_LE (text.getNumBytesAsUTF8(), bytes.size());
            EXPECT_TRUE (isWellFormed (twice));
            EXPECT_EQ (twice.length(), 2 * text.length());
        }

        // Some forms spell a "/" to JUCE, and so a name in another folder: only that it is well formed is asked here.
        const auto path = folder.getFullPathName().toStdString() + "/" + bytes;
        named += ::close (::open (path.c_str(), O_CREAT | O_WRONLY, 0600)) == 0;
    }

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
    {
        EXPECT_TRUE (isWellFormed (entry.getFile().getFileName()));
    }

    EXPECT_EQ (named, static_cast<int> (std::size (test::malformedForms)));
    std::filesystem::remove_all (folder.getFullPathName().toStdString());
}

TEST (Utf8, EscapesShowEveryByteThatIsNotPrintableAscii)
{
    EXPECT_EQ (escaped ("brumo://a/\xc0\xaf b\\\n"), "brumo://a/\\xc0\\xaf b\\x5c\\x0a");
}

} // namespace
} // namespace ateliq::platform
