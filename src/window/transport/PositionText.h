#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace ateliq
{

/// The host's position as one line: "120.00 bpm, 4/4  -  00:00:02:500  -  2|2|0  (playing)".
juce::String describePosition (const juce::AudioPlayHead::CurrentPositionInfo&);

} // namespace ateliq
