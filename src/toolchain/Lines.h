#pragma once

#include <juce_core/juce_core.h>

namespace ateliq::Code
{

/// One line of a text, and the indices of its first character and of the one after its last.
struct TextLine
{
    juce::String text;
    int start = 0;
    int end = 0;
};

/// A text split at "\n", "\r" and "\r\n". A break at the very end starts no further line.
class Lines : public juce::Array<TextLine>
{
public:
    using Line = TextLine;

    /// No line starts beyond this many characters, and one without a break is cut off there.
    static constexpr int maxLength = 100'000;

    /// With `strip`, the lines are without their breaks.
    Lines (const juce::String& text, bool strip);
};

} // namespace ateliq::Code
