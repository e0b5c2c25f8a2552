/*
 * Builds percussion from noise and decaying partials. `kick` and `tom` share `head`, the two hats
 * share `cymbal`, and `snare` and `woodBlock` mix their own layers. The strokes come by value, so
 * drawing noise advances a private copy. Every path ends in `faded`, which gives the note the
 * silent start and end that `Instrument` asks for.
 */
#include "Instruments.h"

namespace sounds
{
namespace
{

/// A drum's head, which starts sharp because the blow stretches it, with the click of the stick on top.
Samples head (Stroke stroke, double frequency, double stretch, double decay)
{
    Filter click (2800);
    auto phase = 0.0;

    const auto sample = [&] (double t)
    {
        // The phase is summed step by step because the pitch moves: a kick starts near 51 * 3.1 =
        // 158 Hz and sinks to 51. This needs one call per sample, in order.
        phase += 2 * pi * frequency * (1 + stretch * std::exp (-42 * t)) / sampleRate;
        const auto tone = std::sin (phase) + 0.25 * std::sin (1.59 * phase) * std::exp (-2 * decay * t);
        const auto stick = 0.7 * click.bandPass (stroke.noise()) * std::exp (-190 * t);
        return stroke.velocity * (std::tanh (1.3 * tone * std::exp (-decay * t)) + stick);
    };

    // After 5.5 / decay seconds the envelope is down to exp (-5.5), about 0.004. A kick lasts 0.42
    // s.
    return faded (generate (5.5 / decay, sample), 0.0004, 0.1);
}

/// Hiss, and a crowd of partials in no order.
Samples cymbal (Stroke stroke, double decay)
{
    Filter high (6500), low (13000);
    const auto hiss = [&] (double t) { return low.lowPass (high.highPass (stroke.noise())) * std::exp (-decay * t); };
    auto samples = generate (6 / decay, hiss);

    // It is the same cymbal at every stroke.
    Noise metal (7);

    // The fixed seed repeats pitches and decays, while the stroke's own noise sets each partial's
    // strength.
    for (int i = 0; i < 48; ++i)
        addPartial (samples, 8000 + 4800 * metal(), 0.07 * stroke.noise(), decay * (1 + 0.3 * metal()));

    // Squared, so half the velocity gives a quarter of the level.
    for (auto& sample : samples)
        sample *= stroke.velocity * stroke.velocity;

    return faded (samples, 0.0005, 2 / decay);
}

} // namespace

Samples kick (Stroke stroke)
{
    return head (stroke, 51, 2.1, 13);
}

Samples tom (Stroke stroke)
{
    return head (stroke, stroke.frequency, 0.45, 9);
}

Samples snare (Stroke stroke)
{
    Filter high (900), low (7500);
    const auto wires = [&] (double t)
    { return 1.1 * low.lowPass (high.highPass (stroke.noise())) * std::exp (-21 * t); };
    auto samples = generate (0.35, wires);

    addPartial (samples, 186, 0.65, 27);
    addPartial (samples, 297, 0.3, 33);
    addPartial (samples, 421, 0.16, 24);

    // The velocity stays outside the tanh, so soft and loud strokes are equally saturated.
    for (auto& sample : samples)
        sample = stroke.velocity * stroke.velocity * std::tanh (sample);

    return faded (samples, 0.0004, 0.1);
}

Samples closedHat (Stroke stroke)
{
    return cymbal (stroke, 55);
}

Samples openHat (Stroke stroke)
{
    return cymbal (stroke, 11);
}

Samples woodBlock (Stroke stroke)
{
    Samples samples (samplesIn (0.16));
    addPartial (samples, stroke.frequency, stroke.velocity, 55);
    addPartial (samples, 1.58 * stroke.frequency, 0.35 * stroke.velocity, 95);
    addPartial (samples, 2.71 * stroke.frequency, 0.25 * stroke.velocity, 170);
    return faded (samples, 0.0003, 0.03);
}

} // namespace sounds
