#pragma once

#include <array>
#include <span>

namespace ateliq
{

/// The metre, tempo and length of one of the synth edition's demo pieces.
struct Piece
{
    int beatsPerBar;
    int beatUnit;
    double tempo;
    int flag; ///< Set for the piece that `automation` belongs to.
    int bars;
};

inline constexpr std::array PIECE { Piece { 9, 8, 117.0, 1, 36 }, Piece { 6, 4, 65.0, 0, 115 },
                                    Piece { 16, 4, 120.0, 0, 34 } };

/// One move of a controller in a demo piece.
struct Automation
{
    /// A place in a piece, counted from 1 in each field.
    struct Time
    {
        static constexpr int ticksPerSixteenth = 240;

        /// In seconds.
        double time (const Piece&) const;

        /// Only the bar of the result is counted from 1. The other fields are counted from 0.
        static Time FromSeconds (double seconds, double tempo, int beatsPerBar, int beatUnit);

        // NOLINTNEXTLINE(modernize-use-nullptr): the 0 is in the comparison that the compiler writes.
        auto operator<=> (const Time&) const = default;

        int bar = 1, beat = 1, sixteenth = 1, tick = 1;
    };

    Time time;
    int controller = 0;
    int value = 0;
    double seconds = -1.0;
};

/// The controller moves of the first piece, in order of time. Worked out on first use.
std::span<const Automation> automation();

} // namespace ateliq
