#pragma once

#include "Loop.h"
#include "Score.h"

namespace sounds
{

/// A demo piece for one keyboard, on a grid of the beats that `PIECE` counts.
struct Song
{
    Score melody, accompaniment;
    int stepsPerBar, stepsPerQuarter;
    double tempo; ///< In quarter notes a minute.
};

/// The song for one of the rows of `PIECE`.
Song song (size_t piece);

/// The song as a small band would record it, exactly as long as its bars.
Loop recording (const Song&);

} // namespace sounds
