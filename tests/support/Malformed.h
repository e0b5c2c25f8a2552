#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace ateliq::test
{

/// Bytes that JUCE would take for UTF-8 and copy past the end of its buffer, or keep as they are.
struct Malformed
{
    std::string bytes;
    std::string text; ///< As UTF-8, with U+FFFD written as "?".
};

/// Enough for JUCE's count of the characters to fall well short of the bytes that it copies.
inline const std::string longTail (60, '7');

// Each malformed form, first in the ways that old archives and other programs hand them to us.
inline const Malformed malformedForms[] = {
    { "\xc0"
      "AAAA",
      "?AAAA" },                                     // a lead that decodes to nothing: Latin-1 "À"
    { "voil\xe0 " + longTail, "voil? " + longTail }, // Latin-1 "à"
    { "\xf0"
      "A",
      "?A" },
    { "\xc0\xaf\xc0\xaf", "????" }, // an overlong "/", twice
    { "\xe0\x80\x80"
      "x",
      "???x" },                     // an overlong zero
    { "\xed\xa0\x80", "???" },      // a surrogate
    { "\xf4\x90\x80\x80", "????" }, // above U+10FFFF
    { "Caf\xe9", "Caf?" },          // a lead before the end
    { "\xe2\x82", "?" },            // a character cut short is one piece
    { "\x80\xbf", "??" },           // continuations without a lead
    { "\xff\xfe", "??" },
};

/// The text as it is shown, with each U+FFFD written as "?".
inline std::string shown (const juce::String& text)
{
    return text.replace (juce::String::charToString (0xfffd), "?").toStdString();
}

} // namespace ateliq::test
