/*
 * Turns scores into circular stereo sound and sets its final level. `perform` has each part's
 * instrument render note by note and adds the results into one loop, wrapping what passes the end.
 * `mastered` comes last, since it measures the whole mix.
 */
#include "Loop.h"

#include <algorithm>
#include <stdexcept>

namespace sounds
{

Loop::Loop (double seconds) : Loop (Samples (samplesIn (seconds))) {}

void Loop::add (const Loop& other, double gain)
{
    // A shorter loop makes `at` throw, while the surplus of a longer one is ignored.
    for (size_t channel = 0; channel < channels.size(); ++channel)
        for (size_t i = 0; i < size(); ++i)
            channels[channel][i] += gain * other.channels[channel].at (i);
}

Loop perform (double secondsPerStep, const std::vector<Part>& parts)
{
    // The first part sets the length for all, so there must be at least one.
    const auto steps = parts.front().score.steps;
    Loop loop (steps * secondsPerStep);
    std::uint64_t seed = 0;

    for (const auto& part : parts)
    {
        if (part.score.steps != steps)
            throw std::invalid_argument ("The parts of a loop differ in length");

        // Keeps the power equal across the field: -1 gives gains of 1 and 0, and the centre gives
        // 0.707 on both sides.
        const auto angle = (part.pan + 1) * pi / 4;
        const std::array gains { decibels (part.level) * std::cos (angle), decibels (part.level) * std::sin (angle) };

        for (const auto& note : part.score.notes)
        {
            // Each note has a seed of its own, counted across the parts, so a rerun repeats it
            // exactly, yet two parts with the same score differ.
            Noise noise (++seed);
            const auto start = samplesIn (note.start * secondsPerStep + 0.003 * (1 + noise()));
            const auto velocity = note.velocity * (0.95 + 0.05 * noise());
            // Pitch 69 is 440 Hz, and every 12 steps double it: 57 gives 220.
            const auto frequency = 440 * std::exp2 ((note.pitch - 69) / 12.0);
            const auto samples = part.instrument ({ frequency, note.length * secondsPerStep, velocity, noise });

            for (size_t channel = 0; channel < gains.size(); ++channel)
                for (size_t i = 0; i < samples.size(); ++i)
                    loop.channels[channel][(start + i) % loop.size()] += gains[channel] * samples[i];
        }
    }

    return loop;
}

Loop mastered (Loop loop)
{
    // The headroom is for the learner's effect.
    const auto loudness = decibels (-19), ceiling = decibels (-3);

    auto peak = 0.0, energy = 0.0;

    for (const auto& channel : loop.channels)
    {
        for (const auto sample : channel)
        {
            peak = std::max (peak, std::abs (sample));
            energy += sample * sample;
        }
    }

    // The smaller gain wins. With a peak of 1 and an RMS of 0.1, loudness asks for 1.12 but the
    // ceiling allows only 0.71. The loop must not be silent, as both quotients divide by its
    // level.
    const auto gain =
        std::min (ceiling / peak, loudness / std::sqrt (energy / (2.0 * static_cast<double> (loop.size()))));

    for (auto& channel : loop.channels)
        for (auto& sample : channel)
            sample *= gain;

    return loop;
}

} // namespace sounds
