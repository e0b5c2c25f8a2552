#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <string_view>

// Bytes that come from outside the program: names in folders, messages, the environment, arguments. JUCE reads any
// `const char*` as UTF-8 and trusts it, so such bytes pass through here before they become a `juce::String`.
namespace ateliq::platform
{

/// The first piece of some bytes, of which there is at least one: a character, or the bytes that one U+FFFD stands
/// for. Those are as many as the longest start of them that could still have become a character, as Unicode
/// recommends for a decoder.
struct Utf8Piece
{
    std::size_t length;
    bool isCharacter;
    bool isCutShort; ///< The bytes end where a character has begun, and more bytes could make it whole.
};

Utf8Piece pieceAt (std::string_view bytes);

/// True for UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8 (std::string_view);

/// The bytes as text. Each piece that is not UTF-8 becomes one U+FFFD, as Unicode recommends for a decoder.
juce::String textOf (std::string_view bytes);

/// The bytes as text, or nothing if they are not UTF-8: for a name that has to lead back to the same bytes.
std::optional<juce::String> exactTextOf (std::string_view bytes);

/// The bytes for a terminal or a log: printable ASCII as it is, every other byte and the backslash as "\xNN".
std::string escaped (std::string_view bytes);

} // namespace ateliq::platform
