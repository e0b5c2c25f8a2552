#include "toolchain/TextEncoding.h"

#include <algorithm>

namespace ateliq::Code
{
namespace
{

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

/// A string cannot hold a zero, so it holds the picture of one.
constexpr juce::juce_wchar symbolForNull = 0x2400;

struct Sequence
{
    enum Kind { character, cutShort, invalid };

    Kind kind;
    size_t length;
};

/// What the bytes begin with, by the strict rules: no zero, no overlong form, no surrogate, nothing past U+10FFFF.
Sequence firstSequence (std::string_view bytes)
{
    const auto lead = static_cast<unsigned char> (bytes.front());

    if (lead < 0xC2 || lead > 0xF4)
        return { lead != 0 && lead < 0x80 ? Sequence::character : Sequence::invalid, 1 };

    const size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const auto lowestSecond = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const auto highestSecond = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;

    for (size_t i = 1; i < length; ++i)
    {
        if (i == bytes.size())
            return { Sequence::cutShort, i };

        const auto byte = static_cast<unsigned char> (bytes[i]);

        if (byte < (i == 1 ? lowestSecond : 0x80) || byte > (i == 1 ? highestSecond : 0xBF))
            return { Sequence::invalid, i };
    }

    return { Sequence::character, length };
}

juce::String fromUtf8 (std::string_view bytes)
{
    return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
}

} // namespace

Encoding encodingOf (std::string_view bytes)
{
    for (auto rest = bytes; ! rest.empty();)
    {
        const auto sequence = firstSequence (rest);

        if (sequence.kind != Sequence::character)
            return Encoding::bytes;

        rest.remove_prefix (sequence.length);
    }

    return bytes.starts_with (byteOrderMark) ? Encoding::utf8WithMark : Encoding::utf8;
}

juce::String decode (std::string_view bytes, Encoding encoding)
{
    if (encoding != Encoding::bytes)
        return fromUtf8 (bytes.substr (encoding == Encoding::utf8WithMark ? byteOrderMark.size() : 0));

    std::wstring characters (bytes.size(), 0);
    std::transform (bytes.begin(), bytes.end(), characters.begin(),
                    [] (unsigned char byte) { return byte != 0 ? byte : symbolForNull; });
    return characters.c_str();
}

std::string encode (const juce::String& text, Encoding encoding)
{
    if (encoding != Encoding::bytes)
        return std::string (encoding == Encoding::utf8WithMark ? byteOrderMark : "") + text.toStdString();

    std::string bytes;

    for (const auto character : text)
    {
        if (character == symbolForNull)
            bytes += '\0';
        else if (character <= 0xFF)
            bytes += static_cast<char> (character);
        else // The user has typed something that no single byte can stand for.
            bytes += juce::String::charToString (character).toStdString();
    }

    return bytes;
}

juce::String Utf8Decoder::decode (std::string_view piece)
{
    pending += piece;
    std::string_view rest (pending);
    std::string valid;

    while (! rest.empty())
    {
        const auto sequence = firstSequence (rest);

        if (sequence.kind == Sequence::cutShort)
            break;

        valid += sequence.kind == Sequence::character ? rest.substr (0, sequence.length) : replacementCharacter;
        rest.remove_prefix (sequence.length);
    }

    pending.erase (0, pending.size() - rest.size());
    return fromUtf8 (valid);
}

} // namespace ateliq::Code
