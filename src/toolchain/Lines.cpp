/*
 * Cuts a text into lines in one pass, moving a character pointer and an index side by side so that
 * each line knows its place in the text.
 */
#include "toolchain/Lines.h"

namespace ateliq::Code
{

Lines::Lines (const juce::String& text, bool strip)
{
    auto next = text.getCharPointer();

    for (int start = 0; start < maxLength && ! next.isEmpty();)
    {
        const auto first = next;
        auto end = start;

        for (; ! next.isEmpty() && *next != '\r' && *next != '\n'; ++next)
            ++end;

        if (next.isEmpty())
        {
            end = std::min (end, maxLength);
            add ({ { first, first + (end - start) }, start, end });
            return;
        }

        const auto lineBreak = next;
        const auto breakLength = next[0] == '\r' && next[1] == '\n' ? 2 : 1;
        next += breakLength;

        // Stripping leaves the indices true to the original: "ab\r\ncd" gives 0 to 2, then 4 to 6.
        add (strip ? Line { { first, lineBreak }, start, end } : Line { { first, next }, start, end + breakLength });
        start = end + breakLength;
    }
}

} // namespace ateliq::Code
