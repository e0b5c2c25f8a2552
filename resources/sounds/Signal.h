#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

// The small parts that instruments and effects are made of. Times are in seconds and frequencies in hertz.
namespace sounds
{

inline constexpr double sampleRate = 44100;
inline constexpr double pi = std::numbers::pi;

using Samples = std::vector<double>;

inline size_t samplesIn (double seconds)
{
    return static_cast<size_t> (std::lround (seconds * sampleRate));
}

inline double decibels (double level)
{
    return std::pow (10.0, level / 20);
}

/// That many seconds of a function of time.
Samples generate (double seconds, auto&& function)
{
    Samples samples (samplesIn (seconds));

    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = function (static_cast<double> (i) / sampleRate);

    return samples;
}

/// Numbers from -1 to 1, the same ones in every build.
class Noise
{
public:
    explicit Noise (std::uint64_t seed) : state (seed * 0x9E3779B97F4A7C15) {}

    double operator()()
    {
        state = state * 6364136223846793005 + 1442695040888963407;
        return static_cast<double> (state >> 32) / 0x80000000 - 1;
    }

private:
    std::uint64_t state;
};

/// A two-pole state-variable filter, which can be retuned while it runs.
class Filter
{
public:
    explicit Filter (double frequency, double q = 0.707) : damping (1 / q) { tune (frequency); }

    void tune (double frequency) { gain = std::tan (pi * frequency / sampleRate); }

    double lowPass (double in) { return step (in).low; }
    double highPass (double in) { return step (in).high; }

    /// Leaves the level at its own frequency as it is.
    double bandPass (double in) { return step (in).band * damping; }

private:
    struct Outputs
    {
        double low, band, high;
    };

    Outputs step (double in)
    {
        const auto high = (in - (damping + gain) * first - second) / (1 + gain * (damping + gain));
        const auto band = gain * high + first;
        const auto low = gain * band + second;
        first = gain * high + band;
        second = gain * band + low;
        return { low, band, high };
    }

    double damping, gain = 0, first = 0, second = 0;
};

/// Adds a sine that starts at zero and falls by a factor of e, `decay` times a second.
void addPartial (Samples&, double frequency, double amplitude, double decay);

/// Fades in from the start, and out to the very end.
Samples faded (Samples, double attack, double release);

} // namespace sounds
