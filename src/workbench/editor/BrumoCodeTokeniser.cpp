/*
 * Lets JUCE's C++ tokeniser read each token and then turns an identifier into a keyword if it is
 * one of the dialect's words. The tokeniser returns only a type, so `readNextToken` keeps a copy
 * of the iterator from which `spellsKeyword` reads the word again.
 */
#include "workbench/editor/BrumoCodeTokeniser.h"

#include <array>
#include <string_view>

namespace ateliq::Code
{
namespace
{

constexpr std::array<std::string_view, 2> dialectWords { "signal", "event" };
constexpr int longestKeyword = 16;

/// Whether the identifier that ends at `end` is a keyword.
bool spellsKeyword (juce::CodeDocument::Iterator source, int end)
{
    // The copy was made before the tokeniser skipped any whitespace.
    source.skipWhitespace();
    const auto length = end - source.getPosition();

    if (length > longestKeyword)
        return false;

    // A character takes up to four bytes in UTF-8, and the last byte stays zero to end the string.
    std::array<char, 4 * longestKeyword + 1> bytes {};

    for (juce::CharPointer_UTF8 word (bytes.data()); source.getPosition() < end;)
        word.write (source.nextChar());

    return BrumoCodeTokeniser::isBrumoKeyword (juce::CharPointer_UTF8 (bytes.data()), length);
}

} // namespace

bool BrumoCodeTokeniser::isBrumoKeyword (juce::CharPointer_UTF8 token, int length)
{
    // The dialect's words are compared up to the terminating zero, so `token` must end after
    // `length` characters.
    return juce::CppTokeniserFunctions::isReservedKeyword (token, length)
           || std::find (dialectWords.begin(), dialectWords.end(), token.getAddress()) != dialectWords.end();
}

int BrumoCodeTokeniser::readNextToken (juce::CodeDocument::Iterator& source)
{
    const auto start = source;
    const auto type = juce::CPlusPlusCodeTokeniser::readNextToken (source);

    return type == tokenType_identifier && spellsKeyword (start, source.getPosition()) ? tokenType_keyword : type;
}

} // namespace ateliq::Code
