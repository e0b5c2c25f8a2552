/*
 * Compares the transport's position text with whole expected lines, from ordinary positions to
 * ones that no bar or time can be worked out from.
 */
#include "window/transport/PositionText.h"

#include <cmath>

namespace ateliq
{
namespace
{

TEST (PositionText, GivesTempoTimeAndBar)
{
    // A bar of 6/8 is 3 quarter notes, so 4.25 is 1.25 into bar 2, or 2.5 eighths: beat 3 and 480
    // of 960 ticks. Recording is named before playing when both are on. A 0/0 metre or an infinite
    // position falls back to 1|1|0.
    const struct
    {
        int numerator, denominator;
        double seconds, quarterNotes;
        bool playing, recording;
        const char* text;
    } cases[] {
        { 4, 4, 2.5, 5.0, true, false, "120.00 bpm, 4/4  -  00:00:02:500  -  2|2|0  (playing)" },
        { 6, 8, 3661.005, 4.25, true, true, "120.00 bpm, 6/8  -  01:01:01:05  -  2|3|480  (recording)" },
        { 0, 0, -61.0, 9.0, false, false, "120.00 bpm, 0/0  -  -00:01:01:00  -  1|1|0" },
        { 1, 8, NAN, INFINITY, false, false, "120.00 bpm, 1/8  -  00:00:00:00  -  1|1|0" },
    };

    for (const auto& each : cases)
    {
        // The tempo is not set, so the 120 in each text is JUCE's default.
        juce::AudioPlayHead::CurrentPositionInfo position;
        position.timeSigNumerator = each.numerator;
        position.timeSigDenominator = each.denominator;
        position.timeInSeconds = each.seconds;
        position.ppqPosition = each.quarterNotes;
        position.isPlaying = each.playing;
        position.isRecording = each.recording;

        EXPECT_EQ (describePosition (position), each.text);
    }
}

} // namespace
} // namespace ateliq
