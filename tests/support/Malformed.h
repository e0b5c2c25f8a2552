#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace ateliq::test
{

/// Bytes that are not UTF-8, in a form that JUCE reads wrongly: it counts fewer bytes than it copies, or keeps what
/// a later call steps past the end of.
struct Malformed
{
    std::string bytes;
    std::string text; ///< What a decoder that follows Unicode makes of them, with "?" for each U+FFFD.
    const char* form;
};

/// Enough for JUCE's count of the characters to fall well short of the bytes that it copies.
inline const std::string longTail (60, '7');

// Each malformed form, first in the ways that old archives and other programs hand them to us.
inline const Malformed malformedForms[] = {
    { std::string ("\xc0") + "AAAA", "?AAAA", "a lead that decodes to nothing: Latin-1 \"A\" with a grave" },
    { "voil\xe0 " + longTail, "voil? " + longTail, "Latin-1 \"a\" with a grave, then a space" },
    { std::string ("\xf0") + "A", "?A", "a lead of four that decodes to nothing" },
    { "\xc0\xaf\xc0\xaf", "????", "an overlong \"/\", twice" },
    { std::string ("\xe0\x80\x80") + "x", "???x", "an overlong zero" },
    { "\xed\xa0\x80", "???", "a surrogate" },
    { "\xf4\x90\x80\x80", "????", "above U+10FFFF" },
    { "Caf\xe9", "Caf?", "Latin-1 \"e\" with an acute" },
    { "\xe2\x82", "?", "a character cut short" },
    { "\x80\xbf", "??", "continuations without a lead" },
    { "\xff\xfe", "??", "bytes that never begin a character" },
};

/// The text as it is shown, with each U+FFFD written as "?".
inline std::string shown (const juce::String& text)
{
    return text.replace (juce::String::charToString (0xfffd), "?").toStdString();
}

} // namespace ateliq::test
