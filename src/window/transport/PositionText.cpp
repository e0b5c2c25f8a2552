/*
 * Formats a host's position as tempo, time signature, clock time and bar|beat|tick. Time and
 * quarter notes pass through tamed first, since the casts to integers below need finite values
 * within range.
 */
#include "window/transport/PositionText.h"

#include <algorithm>
#include <cmath>

namespace ateliq
{
namespace
{

constexpr int ticksPerBeat = 960;

/// A host may report anything, and the whole part of it has to fit an integer.
double tamed (double number)
{
    constexpr auto limit = 1.0e12;
    // NaN is tested first, as std::clamp would not limit it.
    return std::isnan (number) ? 0.0 : std::clamp (number, -limit, limit);
}

juce::String twoDigits (juce::int64 number)
{
    return juce::String (number).paddedLeft ('0', 2);
}

juce::String describeTime (double time)
{
    const auto seconds = static_cast<juce::int64> (std::abs (time));
    const auto milliseconds = std::llround (std::abs (time) * 1000.0) % 1000;

    return (time < 0.0 ? "-" : "") + twoDigits (seconds / 3600) + ":" + twoDigits (seconds / 60 % 60) + ":"
           + twoDigits (seconds % 60) + ":" + twoDigits (milliseconds);
}

juce::String describeBar (double quarterNotes, juce::int64 numerator, juce::int64 denominator)
{
    const auto quartersPerBar = denominator == 0 ? 0 : numerator * 4 / denominator;

    // Integer division makes 1/8 a bar of 1 * 4 / 8 = 0 quarters, which must not become a divisor
    // below. A zero denominator ends here too.
    if (quartersPerBar == 0)
        return "1|1|0";

    // At 4.25 quarter notes in 6/8, a bar has 3: this is bar 4 / 3 + 1 = 2, beats is 6 * 1.25 / 3
    // = 2.5, and the text is "2|3|480".
    const auto bar = static_cast<juce::int64> (quarterNotes) / quartersPerBar + 1;
    const auto barLength = static_cast<double> (quartersPerBar);
    const auto beats = static_cast<double> (numerator) * std::fmod (quarterNotes, barLength) / barLength;

    return juce::String (bar) + "|" + juce::String (static_cast<juce::int64> (beats) + 1) + "|"
           + juce::String (static_cast<int> (std::fmod (beats, 1.0) * ticksPerBeat));
}

} // namespace

juce::String describePosition (const juce::AudioPlayHead::CurrentPositionInfo& position)
{
    juce::String text;

    text << juce::String (position.bpm, 2) << " bpm, " << position.timeSigNumerator << "/"
         << position.timeSigDenominator << "  -  " << describeTime (tamed (position.timeInSeconds)) << "  -  "
         << describeBar (tamed (position.ppqPosition), position.timeSigNumerator, position.timeSigDenominator);

    if (position.isRecording)
        text << "  (recording)";
    else if (position.isPlaying)
        text << "  (playing)";

    return text;
}

} // namespace ateliq
