#include "Instruments.h"

namespace sounds
{
namespace
{

/// A plucked string, as the sum of its partials.
struct String
{
    double pluckPoint;  ///< As a fraction of its length. Nearer the bridge is thinner.
    double pickUpPoint; ///< Likewise, or 0 for an acoustic instrument.
    double brightness;  ///< The frequency above which a full stroke excites less and less.
    double decay;       ///< Of the lowest partials, for each second.
    double trebleDecay; ///< How much faster a partial dies for each kilohertz.
    double beating;     ///< A string swings in two planes, or is one of a pair, whose pitches are this far apart.
    double pickNoise;
};

Samples pluck (const String& string, Stroke stroke)
{
    constexpr auto stiffness = 3e-5, release = 0.09;

    const auto pluckPoint = string.pluckPoint * (1 + 0.12 * stroke.noise());
    const auto brightness = string.brightness * (0.25 + 0.75 * stroke.velocity);

    Filter pick (brightness, 0.8);
    auto samples = generate (0.03, [&] (double t)
                             { return string.pickNoise * pick.bandPass (stroke.noise()) * std::exp (-250 * t); });
    samples.resize (samplesIn (stroke.seconds + release));

    for (double n = 1; n * stroke.frequency < 12000 && n <= 64; ++n)
    {
        const auto frequency = n * stroke.frequency * std::sqrt (1 + stiffness * n * n);
        const auto heard = string.pickUpPoint > 0 ? 1.5 * std::sin (n * pi * string.pickUpPoint) : 1;
        const auto amplitude = std::sin (n * pi * pluckPoint) / n * heard / (1 + std::pow (frequency / brightness, 2));
        const auto decay = (string.decay + string.trebleDecay * frequency / 1000) * (1 + 0.2 * stroke.noise());

        addPartial (samples, frequency, 0.65 * amplitude, 1.5 * decay);
        addPartial (samples, frequency * (1 + string.beating), 0.35 * amplitude, 0.6 * decay);
    }

    for (auto& sample : samples)
        sample *= stroke.velocity;

    return faded (samples, 0.0015, release);
}

struct Resonance
{
    double frequency, q, gain;
};

/// The air and the wood of a hollow instrument, which also knock when a string is plucked.
Samples throughBody (Samples string, std::initializer_list<Resonance> body)
{
    auto result = string;

    for (const auto& resonance : body)
    {
        Filter filter (resonance.frequency, resonance.q);

        for (size_t i = 0; i < string.size(); ++i)
            result[i] += resonance.gain * filter.bandPass (string[i]);
    }

    return faded (result, 0, 0.02);
}

} // namespace

Samples acousticGuitar (Stroke stroke)
{
    constexpr String steel { .pluckPoint = 0.16,
                             .pickUpPoint = 0,
                             .brightness = 8000,
                             .decay = 0.9,
                             .trebleDecay = 1.1,
                             .beating = 0.0007,
                             .pickNoise = 0.25 };

    return throughBody (pluck (steel, stroke),
                        { { 102, 9, 0.9 }, { 204, 10, 0.7 }, { 395, 8, 0.4 }, { 790, 3, -0.35 }, { 3200, 0.8, 1.1 } });
}

Samples mandolin (Stroke stroke)
{
    constexpr String course { .pluckPoint = 0.13,
                              .pickUpPoint = 0,
                              .brightness = 5500,
                              .decay = 2.6,
                              .trebleDecay = 1.5,
                              .beating = 0.0028,
                              .pickNoise = 0.35 };

    return throughBody (pluck (course, stroke),
                        { { 215, 8, 0.5 }, { 440, 6, 0.4 }, { 1150, 3, 0.4 }, { 3100, 2, 0.5 } });
}

Samples electricGuitar (Stroke stroke)
{
    return pluck ({ .pluckPoint = 0.14,
                    .pickUpPoint = 0.21,
                    .brightness = 4800,
                    .decay = 0.55,
                    .trebleDecay = 0.9,
                    .beating = 0.0004,
                    .pickNoise = 0.12 },
                  stroke);
}

Samples rockGuitar (Stroke stroke)
{
    const auto muted = stroke.velocity < 0.6;

    return pluck ({ .pluckPoint = 0.11,
                    .pickUpPoint = 0.09,
                    .brightness = muted ? 1400.0 : 2800,
                    .decay = muted ? 14 : 0.7,
                    .trebleDecay = muted ? 30 : 1.0,
                    .beating = 0.0005,
                    .pickNoise = 0.1 },
                  stroke);
}

Samples bassGuitar (Stroke stroke)
{
    return pluck ({ .pluckPoint = 0.24,
                    .pickUpPoint = 0.17,
                    .brightness = 800,
                    .decay = 0.8,
                    .trebleDecay = 6,
                    .beating = 0.0002,
                    .pickNoise = 0.05 },
                  stroke);
}

} // namespace sounds
