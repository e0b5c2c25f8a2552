#pragma once

#include "Instruments.h"
#include "Score.h"

#include <array>

namespace sounds
{

/// Stereo sound that goes round in a circle: whatever rings past its end comes in again at its start. So it has no
/// seam, whatever is played into it or done to it.
struct Loop
{
    explicit Loop (double seconds);

    /// The same in both channels.
    explicit Loop (const Samples& mono) : channels { mono, mono } {}

    size_t size() const { return channels[0].size(); }

    /// Mixes in a loop of the same length.
    void add (const Loop&, double gain = 1);

    /// Runs each channel through a copy of a function that may have a memory: one lap to fill that, and one to keep.
    void process (const auto& function)
    {
        for (auto& channel : channels)
        {
            auto running = function;

            for (const auto sample : channel)
                running (sample);

            for (auto& sample : channel)
                sample = running (sample);
        }
    }

    std::array<Samples, 2> channels;
};

/// How one instrument takes part.
struct Part
{
    Instrument instrument;
    Score score;
    double level = 0; ///< In decibels.
    double pan = 0;   ///< From -1 on the left to 1 on the right.
};

/// Plays parts of equal length, a little unevenly, as people do.
Loop perform (double secondsPerStep, const std::vector<Part>&);

/// Brings the sound to the loudness of the others, as far as its peaks allow.
Loop mastered (Loop);

} // namespace sounds
