/*
 * Turns numbers into the texts on a chart's axes and in its read-out. The form of Label that takes
 * an axis picks the decimals from its span or falls back on the other form, which writes either
 * plain decimals through strf or, through Fraction, a multiple of pi.
 */
#include "workbench/graph/Labels.h"

#include "engine/debug/String.h"

#include <algorithm>
#include <cmath>

namespace ateliq::Code
{
namespace
{

constexpr double tolerance = 1.0e-6;
// Keeps the numerator within an int: fewer than 1.0e9 quarters, against a limit of about 2.1e9.
constexpr double mostQuarters = 1.0e9;
constexpr int usualDecimals = 2;
constexpr double mostDecimals = 64;
constexpr auto letterPi = L"\u03c0";

juce::String inTermsOfPi (const Fraction& fraction)
{
    juce::String text;

    if (std::abs (fraction.numerator) == 1)
        text = Debug::String (fraction.numerator < 0 ? L"-%ls" : L"%ls", letterPi);
    else
        text = Debug::String (L"%d%ls", fraction.numerator, letterPi);

    return fraction.denominator == 1 ? text : text + Debug::String ("/%d", fraction.denominator);
}

} // namespace

bool isMultipleOfQuarterPi (double value)
{
    const auto quarters = std::abs (value / quarterPi);
    // NaN and infinity fail the first comparison.
    return quarters < mostQuarters && quarters - std::trunc (quarters) < tolerance;
}

Fraction::Fraction (double value, double accuracy, int steps)
{
    const auto sign = value >= 0 ? 1 : -1;
    const auto whole = static_cast<int> (std::abs (value));
    const auto rest = std::abs (value) - whole;
    const auto low = rest - accuracy, high = rest + accuracy;

    if (low < 0 || high > 1)
    {
        numerator = sign * (low < 0 ? whole : whole + 1);
        denominator = 1;
        return;
    }

    // Close in from below and from above, each as far as it stays outside low..high. Their mediant then lies inside.
    int belowTop = 0, belowBottom = 1;
    // For 0.75 the bounds start at 0/1 and 1/1. The lower one moves up twice to 2/3, the upper one
    // cannot move, and the mediant (2 + 1) / (3 + 1) is 3/4.
    int aboveTop = 1, aboveBottom = static_cast<int> (1 / high);

    for (int step = 0; step < steps; ++step)
    {
        const auto up = static_cast<int> ((belowBottom * low - belowTop) / (aboveTop - aboveBottom * low));

        if (up == 0)
            break;

        belowTop += up * aboveTop;
        belowBottom += up * aboveBottom;

        const auto down = static_cast<int> ((aboveTop - aboveBottom * high) / (belowBottom * high - belowTop));

        if (down == 0)
            break;

        aboveTop += down * belowTop;
        aboveBottom += down * belowBottom;
    }

    denominator = belowBottom + aboveBottom;
    // The whole part comes back here: 2.75 gives 2 * 4 + 3 = 11, over 4.
    numerator = sign * (whole * denominator + belowTop + aboveTop);
}

juce::String strf (double value, int decimals)
{
    // The host may have chosen a locale that writes a comma for the point.
    const auto text = juce::String::fromUTF8 (Debug::String ("%.*f", decimals, value)).replaceCharacter (',', '.');

    // Without a point the zeros at the end count: 100 must not become 1.
    return text.containsChar ('.') ? text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".") : text;
}

juce::String Label (double value, bool pi)
{
    if (! pi || ! isMultipleOfQuarterPi (value))
        return strf (value, usualDecimals);

    const auto quarters = std::trunc (value / quarterPi);
    return quarters == 0 ? "0" : inTermsOfPi (Fraction (quarters / 4, tolerance, 100));
}

juce::String Label (double value, bool pi, const Axis& axis)
{
    // A span of 10 gives one decimal and one of 0.05 gives three. A span of zero gives infinity,
    // which the limit below brings down to 64 before the cast.
    const auto decimals = 2 - std::log10 (std::abs (axis.max - axis.min));

    if (pi || ! (decimals > 0))
        return Label (value, pi);

    return strf (value, static_cast<int> (std::min (decimals, mostDecimals)));
}

} // namespace ateliq::Code
