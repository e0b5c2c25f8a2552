#include "Instruments.h"

namespace sounds
{
namespace
{

/// A sawtooth whose jump is rounded off over two samples, which keeps it from aliasing much.
struct Saw
{
    double operator() (double frequency)
    {
        const auto step = frequency / sampleRate;
        phase += step;
        phase -= std::floor (phase);

        const auto after = std::max (0.0, 1 - phase / step), before = std::max (0.0, 1 - (1 - phase) / step);
        return 2 * phase - 1 + after * after - before * before;
    }

    double phase;
};

/// Two detuned sawtooths through a low-pass filter.
struct Patch
{
    double attack, release;
    double detune;        ///< As a fraction of the pitch, either way.
    double vibrato;       ///< Likewise. It sets in slowly.
    double cutoff, q;     ///< Where the filter comes to rest.
    double sweep, settle; ///< How far above that a full stroke opens it, and how fast that dies away.
};

Samples synthesise (const Patch& patch, Stroke stroke)
{
    Saw upper { stroke.noise() }, lower { stroke.noise() };
    Filter filter (patch.cutoff, patch.q);
    const auto detune = patch.detune * (1 + 0.3 * stroke.noise());

    const auto sample = [&] (double t)
    {
        const auto frequency =
            stroke.frequency * (1 + patch.vibrato * std::min (1.0, 2 * t) * std::sin (2 * pi * 5.2 * t));
        filter.tune (patch.cutoff + patch.sweep * stroke.velocity * std::exp (-patch.settle * t));

        // Of unequal strength, or they would cancel each other at times.
        return stroke.velocity
               * filter.lowPass (0.4 * upper (frequency * (1 + detune)) + 0.2 * lower (frequency * (1 - detune)));
    };

    return faded (generate (stroke.seconds + patch.release, sample), patch.attack, patch.release);
}

} // namespace

Samples electricPiano (Stroke stroke)
{
    constexpr auto release = 0.18;
    const auto decay = 0.6 + stroke.frequency / 700;
    const auto bark = 2.2 * stroke.velocity * stroke.velocity * std::min (1.0, 500 / stroke.frequency);

    // A sine that bends its own phase, less and less as the tine comes to rest.
    const auto sample = [&] (double t)
    {
        const auto phase = 2 * pi * stroke.frequency * t;
        const auto bend = (0.35 + bark * std::exp (-3 * t)) * std::sin (phase);
        return 0.6 * stroke.velocity * std::exp (-decay * t) * std::sin (phase + bend);
    };

    auto samples = generate (stroke.seconds + release, sample);

    // The bell of the hammer's blow.
    addPartial (samples, 7.02 * stroke.frequency, 0.05 * stroke.velocity * stroke.velocity, 11);
    addPartial (samples, 17.6 * stroke.frequency, 0.015 * stroke.velocity * stroke.velocity, 35);
    return faded (samples, 0.002, release);
}

Samples synthPluck (Stroke stroke)
{
    return synthesise ({ .attack = 0.003,
                         .release = 0.12,
                         .detune = 0.002,
                         .vibrato = 0,
                         .cutoff = 330,
                         .q = 1.6,
                         .sweep = 3400,
                         .settle = 14 },
                       stroke);
}

Samples synthLead (Stroke stroke)
{
    return synthesise ({ .attack = 0.015,
                         .release = 0.14,
                         .detune = 0.0015,
                         .vibrato = 0.005,
                         .cutoff = 1500,
                         .q = 0.9,
                         .sweep = 2000,
                         .settle = 5 },
                       stroke);
}

Samples synthPad (Stroke stroke)
{
    return synthesise ({ .attack = 0.45,
                         .release = 0.9,
                         .detune = 0.004,
                         .vibrato = 0,
                         .cutoff = 750,
                         .q = 0.8,
                         .sweep = 2400,
                         .settle = 0.9 },
                       stroke);
}

} // namespace sounds
