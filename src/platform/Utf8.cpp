#include "platform/Utf8.h"

#include <cstdio>

namespace ateliq::platform
{
namespace
{

/// How many bytes at the start of `text` make one character, or 0 if they do not. `valid` is then the length of
/// the longest start that could still have become one: the piece that one U+FFFD stands for.
std::size_t characterAt (std::string_view text, std::size_t& valid)
{
    const auto lead = static_cast<unsigned char> (text[0]);
    const auto length = lead < 0x80   ? 1u
                        : lead < 0xc2 ? 0u
                        : lead < 0xe0 ? 2u
                        : lead < 0xf0 ? 3u
                        : lead < 0xf5 ? 4u
                                      : 0u;
    valid = 1;

    if (length == 0)
        return 0;

    for (auto k = 1u; k < length; ++k, ++valid)
    {
        if (k == text.size())
            return 0;

        // After these leads a wider second byte would spell one of the forms that are not allowed.
        const auto byte = static_cast<unsigned char> (text[k]);
        const auto lowest = k == 1 && lead == 0xe0 ? 0xa0 : k == 1 && lead == 0xf0 ? 0x90 : 0x80;
        const auto highest = k == 1 && lead == 0xed ? 0x9f : k == 1 && lead == 0xf4 ? 0x8f : 0xbf;

        if (byte < lowest || byte > highest)
            return 0;
    }

    return length;
}

} // namespace

bool isUtf8 (std::string_view text)
{
    for (std::size_t i = 0, valid = 0; i < text.size();)
    {
        const auto length = characterAt (text.substr (i), valid);

        if (length == 0)
            return false;

        i += length;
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

    for (std::size_t i = 0, valid = 0; i < bytes.size();)
    {
        const auto length = characterAt (bytes.substr (i), valid);
        text += length == 0 ? replacement : bytes.substr (i, length);
        i += length == 0 ? valid : length;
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

        if (code >= 0x20 && code < 0x7f && code != '\\')
        {
            text += byte;
        }
        else
        {
            char escape[5];
            std::snprintf (escape, sizeof escape, "\\x%02x", code);
            text += escape;
        }
    }

    return text;
}

} // namespace ateliq::platform
