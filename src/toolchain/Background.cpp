/*
 * Turns a picture's bytes into a macro of adjacent string literals and back, both directions
 * relying on the same prefix.
 */
#include "toolchain/Background.h"

namespace ateliq::Code
{
namespace
{

constexpr auto definition = "#define BACKGROUND ";
// A full line is 341 groups of three bytes plus one, so 1368 characters ending in "==".
constexpr size_t bytesPerLine = 1024;

} // namespace

juce::String encodeBackground (const juce::MemoryBlock& pictureFile)
{
    juce::MemoryOutputStream text;
    text << definition << "\\\n";

    for (size_t start = 0; start < pictureFile.getSize(); start += bytesPerLine)
    {
        const auto size = std::min (bytesPerLine, pictureFile.getSize() - start);
        // The continuation precedes each line but the first, so the last line ends the macro.
        text << (start > 0 ? "\\\n" : "") << juce::Base64::toBase64 (pictureFile.begin() + start, size).quoted();
    }

    return text.toUTF8();
}

bool isBackground (const juce::String& text)
{
    return text.startsWith (juce::String (definition) + "\\");
}

// Quotes, line breaks and backslashes go first; the prefix contains none, so it is still found
// whole.
juce::MemoryBlock decodeBackground (const juce::String& text)
{
    juce::MemoryOutputStream bytes;

    // Each line ends with its own padding, which JUCE's decoder takes in its stride.
    if (! juce::Base64::convertFromBase64 (bytes, text.removeCharacters ("\"\r\n\\").replace (definition, {})))
        return {};

    return bytes.getMemoryBlock();
}

} // namespace ateliq::Code
