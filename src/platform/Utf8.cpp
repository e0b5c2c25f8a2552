/*
 * Splits bytes into UTF-8 characters and faulty pieces, one at a time, and builds checks and
 * conversions to text on that. The loops advance by the length of each piece, which is at least 1,
 * so they end on any input.
 */
#include "platform/Utf8.h"

#include <cstdio>

namespace ateliq::platform
{

Utf8Piece pieceAt (std::string_view bytes)
{
    const auto lead = static_cast<unsigned char> (bytes[0]);
    // 0x80 to 0xbf only continue a character, 0xc0 and 0xc1 could only begin overlong forms, and
    // 0xf5 upwards would pass U+10FFFF.
    const auto length = lead < 0x80   ? 1u
                        : lead < 0xc2 ? 0u
                        : lead < 0xe0 ? 2u
                        : lead < 0xf0 ? 3u
                        : lead < 0xf5 ? 4u
                                      : 0u;

    if (length == 0)
        return { 1, false, false };

    for (auto k = 1u; k < length; ++k)
    {
        if (k == bytes.size())
            return { k, false, true };

        // After these leads a wider second byte would spell one of the forms that are not allowed.
        const auto byte = static_cast<unsigned char> (bytes[k]);
        // ED A0 80 would spell a surrogate: A0 is above 0x9f, so the piece is ED alone, and A0 and
        // 80 then fail as leads, giving three pieces.
        const auto lowest = k == 1 && lead == 0xe0 ? 0xa0 : k == 1 && lead == 0xf0 ? 0x90 : 0x80;
        const auto highest = k == 1 && lead == 0xed ? 0x9f : k == 1 && lead == 0xf4 ? 0x8f : 0xbf;

        // The offending byte is not counted, as it may begin a character itself: E2 82 41 gives a
        // faulty piece of two bytes, then "A".
        if (byte < lowest || byte > highest)
            return { k, false, false };
    }

    return { length, true, false };
}

bool isUtf8 (std::string_view text)
{
    for (std::size_t i = 0; i < text.size();)
    {
        const auto piece = pieceAt (text.substr (i));

        if (! piece.isCharacter)
            return false;

        i += piece.length;
    }

    return true;
}

juce::String textOf (std::string_view bytes)
{
    if (isUtf8 (bytes))
        return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));

    static constexpr std::string_view replacement = "\xef\xbf\xbd";
    std::string text;
    text.reserve (bytes.size() + 2 * replacement.size());

    for (std::size_t i = 0; i < bytes.size();)
    {
        const auto piece = pieceAt (bytes.substr (i));
        text += piece.isCharacter ? bytes.substr (i, piece.length) : replacement;
        i += piece.length;
    }

    return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
}

std::optional<juce::String> exactTextOf (std::string_view bytes)
{
    if (! isUtf8 (bytes))
        return {};

    return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
}

std::string escaped (std::string_view bytes)
{
    std::string text;

    for (const auto byte : bytes)
    {
        const auto code = static_cast<unsigned char> (byte);

        // The backslash is escaped too, so that one in the input cannot pass for the start of an
        // escape.
        if (code >= 0x20 && code < 0x7f && code != '\\')
        {
            text += byte;
        }
        else
        {
            // Four characters, as in "\xe9", and the closing zero.
            char escape[5];
            std::snprintf (escape, sizeof escape, "\\x%02x", code);
            text += escape;
        }
    }

    return text;
}

} // namespace ateliq::platform
