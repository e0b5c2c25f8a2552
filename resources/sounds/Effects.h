#pragma once

#include "Loop.h"

namespace sounds
{

struct Room
{
    double seconds; ///< Until the reverberation has fallen by 60 dB.
    double level;   ///< Of the reverberation, in decibels.
};

inline constexpr Room studio { 0.5, -15 }, stage { 1.3, -13 }, hall { 2.4, -6 };

Loop inRoom (Room, Loop);

/// A guitar amplifier and its loudspeaker. Around 1, `drive` only warms the sound; at 10 it distorts.
Loop amplified (double drive, Loop);

/// Adds echoes that change sides each time.
Loop withEchoes (double seconds, double feedback, Loop);

} // namespace sounds
