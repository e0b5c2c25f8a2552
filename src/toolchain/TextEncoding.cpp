/*
 * Converts between a file's bytes and JUCE strings so that unchanged text can be written back as
 * the same bytes. Text that is not UTF-8, or that holds a zero, is mapped one byte to one
 * character. Utf8Decoder instead takes a stream in pieces and replaces what it cannot decode.
 */
#include "toolchain/TextEncoding.h"

#include "platform/Utf8.h"

#include <algorithm>

namespace ateliq::Code
{
namespace
{

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

/// A string cannot hold a zero, so it holds the picture of one.
constexpr juce::juce_wchar symbolForNull = 0x2400;

juce::String fromUtf8 (std::string_view bytes)
{
    return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
}

} // namespace

Encoding encodingOf (std::string_view bytes)
{
    // A file's text cannot hold a zero either, so such a file keeps its bytes.
    if (bytes.find ('\0') != std::string_view::npos || ! platform::isUtf8 (bytes))
        return Encoding::bytes;

    return bytes.starts_with (byteOrderMark) ? Encoding::utf8WithMark : Encoding::utf8;
}

juce::String decode (std::string_view bytes, Encoding encoding)
{
    if (encoding != Encoding::bytes)
        return fromUtf8 (bytes.substr (encoding == Encoding::utf8WithMark ? byteOrderMark.size() : 0));

    // Going through unsigned char keeps bytes from 0x80 up positive, so 0xE9 becomes U+00E9. Zeros
    // must be replaced because c_str() is read only up to the first one.
    std::wstring characters (bytes.size(), 0);
    std::transform (bytes.begin(), bytes.end(), characters.begin(),
                    [] (unsigned char byte) { return byte != 0 ? byte : symbolForNull; });
    return characters.c_str();
}

Encoding encodingFor (const juce::String& text, Encoding encoding)
{
    // "€" is U+20AC, beyond 0xFF, and so forces UTF-8. The symbol for zero is exempt, since encode
    // turns it back into a zero byte.
    if (encoding == Encoding::bytes)
        for (const auto character : text)
            if (character > 0xFF && character != symbolForNull)
                return Encoding::utf8;

    return encoding;
}

std::string encode (const juce::String& text, Encoding encoding)
{
    if (encoding != Encoding::bytes)
        return std::string (encoding == Encoding::utf8WithMark ? byteOrderMark : "") + text.toStdString();

    std::string bytes;

    for (const auto character : text)
    {
        jassert (character <= 0xFF || character == symbolForNull); // Use the encoding that `encodingFor` gives.
        bytes += character == symbolForNull ? '\0' : static_cast<char> (character);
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
        const auto first = platform::pieceAt (rest);

        // An unfinished character waits in `pending` for the next piece: 0xC3 alone yields
        // nothing, and 0xA9 after it completes "é".
        if (first.isCutShort)
            break;

        valid += first.isCharacter && rest[0] != '\0' ? rest.substr (0, first.length) : replacementCharacter;
        rest.remove_prefix (first.length);
    }

    // `rest` views `pending`, so the difference in size is what was consumed: with 5 bytes pending
    // and 1 left, 4 are erased.
    pending.erase (0, pending.size() - rest.size());
    return fromUtf8 (valid);
}

} // namespace ateliq::Code
