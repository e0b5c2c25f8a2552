#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <string_view>

namespace ateliq::Code
{

/// How a file's bytes stand for its text, such that any file at all comes back from an editor as it went in.
enum class Encoding {
    utf8,
    utf8WithMark, ///< After a byte-order mark.
    bytes         ///< Not UTF-8, so each byte is shown as one character, as in Latin-1.
};

Encoding encodingOf (std::string_view bytes);
juce::String decode (std::string_view bytes, Encoding);

/// The encoding that keeps the text of a file that was read in `encoding`: the same, unless the text has a character
/// that no single byte stands for, which only UTF-8 has room for.
Encoding encodingFor (const juce::String& text, Encoding);

/// The text in an encoding that has room for each of its characters.
std::string encode (const juce::String& text, Encoding);

/// Makes text of UTF-8 that arrives in pieces which may end in the middle of a character.
class Utf8Decoder
{
public:
    /// The characters that are complete with this piece. A byte that belongs to none becomes U+FFFD.
    juce::String decode (std::string_view piece);

private:
    std::string pending;
};

} // namespace ateliq::Code
