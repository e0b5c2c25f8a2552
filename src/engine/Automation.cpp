#include "engine/Automation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ateliq
{
namespace
{

static_assert (sizeof (Automation) == 32);

/// How many "sixteenths" make a beat.
int stepsPerBeat (int beatUnit)
{
    return beatUnit == 8 ? 2 : 4;
}

double secondsPerBeat (double tempo, int beatUnit)
{
    return 60.0 / tempo / stepsPerBeat (beatUnit);
}

/// The place that lies so many ticks into a piece.
Automation::Time timeOfTick (int tick, const Piece& piece)
{
    const auto step = tick / Automation::Time::ticksPerSixteenth;
    const auto beat = step / stepsPerBeat (piece.beatUnit);

    return { beat / piece.beatsPerBar + 1, beat % piece.beatsPerBar + 1, step % stepsPerBeat (piece.beatUnit) + 1,
             tick % Automation::Time::ticksPerSixteenth + 1 };
}

/// One controller's part in the song: evenly spaced moves along a swell that starts at 0.
struct Lane
{
    int controller;
    int moves;
    double waves; ///< A half wave more than a whole number leaves the controller fully open at the end.
    bool reachesLastBar;
};

constexpr Lane lanes[] {
    { 5, 3548, 17.0, false }, { 6, 4551, 8.5, true }, { 7, 131, 0.5, true }, { 8, 343, 2.5, true }
};

std::vector<Automation> composeAutomation()
{
    const auto& piece = PIECE.front();
    const auto ticksPerBar = piece.beatsPerBar * stepsPerBeat (piece.beatUnit) * Automation::Time::ticksPerSixteenth;
    const auto lastBar = (piece.bars - 1) * ticksPerBar;

    std::vector<Automation> table;

    for (const auto& lane : lanes)
    {
        for (auto move = 0; move < lane.moves; ++move)
        {
            const auto progress = static_cast<double> (move) / (lane.reachesLastBar ? lane.moves - 1 : lane.moves);
            const auto level = 0.5 - 0.5 * std::cos (2.0 * std::numbers::pi * lane.waves * progress);

            table.push_back ({ timeOfTick (static_cast<int> (progress * lastBar), piece), lane.controller,
                               static_cast<int> (std::lround (127.0 * level)) });
        }
    }

    std::stable_sort (table.begin(), table.end(), [] (auto& a, auto& b) { return a.time < b.time; });
    return table;
}

} // namespace

double Automation::Time::time (const Piece& piece) const
{
    const auto beats = (bar - 1) * piece.beatsPerBar + (beat - 1);
    const auto steps = (sixteenth - 1) + static_cast<double> (tick - 1) / ticksPerSixteenth;

    return secondsPerBeat (piece.tempo, piece.beatUnit) * (beats + steps / stepsPerBeat (piece.beatUnit));
}

Automation::Time Automation::Time::FromSeconds (double seconds, double tempo, int beatsPerBar, int beatUnit)
{
    // Rounding must not put the start of a bar into the bar before.
    constexpr auto allowance = 1.0e-6;

    const auto ticks = seconds / secondsPerBeat (tempo, beatUnit) * stepsPerBeat (beatUnit) * ticksPerSixteenth;
    const auto place = timeOfTick (static_cast<int> (ticks + allowance), { beatsPerBar, beatUnit, tempo, 0, 0 });

    return { place.bar, place.beat - 1, place.sixteenth - 1, place.tick - 1 };
}

std::span<const Automation> automation()
{
    static const auto table = composeAutomation();
    return table;
}

} // namespace ateliq
