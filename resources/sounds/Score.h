#pragma once

#include <string>
#include <vector>

namespace sounds
{

/// Its start and length are in steps of the music's grid.
struct Note
{
    double start = 0, length = 0;
    int pitch = 0;         ///< As in MIDI.
    double velocity = 0.8; ///< From 0 to 1.
};

struct Score
{
    std::vector<Note> notes;
    int steps = 0;
};

/// Reads music with one word for each step:
///
///     C4 F#3 Bb2   a note         E3+B3   several at once      -   the step before, held      .   a rest
///     C4! C4?      loud, soft     |       a bar line, which is only there for the eye
///
/// Throws unless it comes to whole bars, with the bar lines in their places.
Score tune (int stepsPerBar, const std::string& words);

/// Plays a pattern of one or more bars under chords, one to a bar, that are written as "C3+G3+E4 | ...". The pattern
/// is a tune with digits for notes: "0" is the chord's first note, and "12" its second and third.
Score accompany (int stepsPerBar, const std::string& chords, const std::string& pattern);

/// One character for each step: "x" is a hit, "X" a loud one, "o" a soft one and "." none. Spaces are for the eye.
Score rhythm (const std::string& hits);

inline Score silence (int steps)
{
    return { {}, steps };
}

/// One after the other.
Score operator+ (Score, const Score&);
Score repeated (int times, const Score&);

/// Both at once.
Score together (Score, const Score&);

/// Lets each note ring to the end of its bar, or until it is played again.
Score ringing (int stepsPerBar, Score);

/// Plays the notes of each chord one after another, in the order in which they are written.
Score strummed (double stepsApart, Score);

/// Puts every second step late by that much of a step.
Score swung (double amount, Score);

} // namespace sounds
