/*
 * Checks the splitting of text into lines, the encoding of a picture as a macro, and the decoding
 * of UTF-8 that arrives in pieces. It works in memory only, with awkward input such as mixed
 * breaks, damaged text and cut characters.
 */
#include "toolchain/Background.h"
#include "toolchain/Lines.h"
#include "toolchain/TextEncoding.h"

#include <gmock/gmock.h>

namespace ateliq::Code
{
namespace
{

// Writes each line as start[text]end, so that one comparison covers positions and text.
juce::String describe (const Lines& lines)
{
    juce::String description;

    for (const auto& line : lines)
        description << line.start << '[' << line.text << ']' << line.end << ' ';

    return description.trimEnd();
}

juce::MemoryBlock randomBytes (size_t size)
{
    juce::MemoryBlock bytes (size);
    // The seed is fixed, so two calls with the same size give the same bytes, and the tests need
    // not keep a copy.
    juce::Random (1).fillBitsRandomly (bytes.getData(), size);
    return bytes;
}

} // namespace

TEST (Lines, SplitsAtEveryKindOfBreak)
{
    const auto text = juce::String::fromUTF8 ("ä\r\nb\n\nc\rd");
    // Positions count characters, not bytes. Without breaks "ä" ends at 1, and "b" starts at 3,
    // after \r\n.
    EXPECT_EQ (describe ({ text, true }), juce::String::fromUTF8 ("0[ä]1 3[b]4 5[]5 6[c]7 8[d]9"));
    EXPECT_EQ (describe ({ text, false }), juce::String::fromUTF8 ("0[ä\r\n]3 3[b\n]5 5[\n]6 6[c\r]8 8[d]9"));
    EXPECT_EQ (describe ({ "a\n", true }), "0[a]1");
    EXPECT_EQ (describe ({ "", true }), "");
}

TEST (Lines, StopsAtItsLimitUnlessTheLineThereHasABreak)
{
    const auto run = juce::String::repeatedString ("x", 150'000);

    const Lines cut ("a\n" + run, true);
    ASSERT_EQ (cut.size(), 2);
    // The limit applies to the whole text: "a\n" has used up 2 characters of it.
    EXPECT_EQ (cut[1].text.length(), Lines::maxLength - 2);

    // The line is finished up to its break although it passes the limit, and "more" is left out.
    const Lines whole (run + "\nmore\n", true);
    ASSERT_EQ (whole.size(), 1);
    EXPECT_EQ (whole[0].text, run);
}

TEST (Background, IsAMacroWithALineForEachKilobyte)
{
    EXPECT_EQ (encodeBackground ({}), "#define BACKGROUND \\\n");
    // 1024 zero bytes are 341 groups of three and one byte over: 1364 + 2 letters A, then "==".
    // The last byte gets its own line.
    EXPECT_EQ (encodeBackground (juce::MemoryBlock (1025, true)),
               "#define BACKGROUND \\\n\"" + juce::String::repeatedString ("A", 1366) + "==\"\\\n\"AA==\"");

    EXPECT_TRUE (isBackground (encodeBackground ({})));
    EXPECT_FALSE (isBackground ("#define BACKGROUND\n"));
}

TEST (Background, GivesThePictureBackOrNothing)
{
    for (const size_t size : { 1, 2, 1023, 1024, 2048, 100'000 })
    {
        const auto text = encodeBackground (randomBytes (size));
        EXPECT_TRUE (decodeBackground (text) == randomBytes (size)) << size;
        EXPECT_TRUE (decodeBackground (text.replace ("\n", "\r\n")) == randomBytes (size)) << size;
        EXPECT_TRUE (decodeBackground (text + "?").isEmpty()) << size;
        EXPECT_TRUE (decodeBackground (text.dropLastCharacters (2)).isEmpty()) << size;
    }
}

TEST (Utf8Decoder, GivesTheSameTextWhereverThePiecesEnd)
{
    const std::string_view bytes = "ë€🎸 \xFF \xE2\x82 \xED\xA0\x80.";

    // Every cut is tried, also inside a character, whose first bytes the decoder must hold until
    // the rest comes.
    for (size_t cut = 0; cut <= bytes.size(); ++cut)
    {
        Utf8Decoder decoder;
        auto text = decoder.decode (bytes.substr (0, cut));
        text += decoder.decode (bytes.substr (cut));
        EXPECT_EQ (text, juce::String::fromUTF8 ("ë€🎸 \uFFFD \uFFFD \uFFFD\uFFFD\uFFFD.")) << cut;
    }
}

} // namespace ateliq::Code
