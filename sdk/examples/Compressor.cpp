#include "Compressor.h"

#include <cmath>

// The step that takes a smoothed value about two thirds of the way to its target in this time.
static float stepFor (float seconds)
{
    return 1 - std::exp (-1 / (seconds * DSP::sampleRate));
}

Compressor::Compressor()
{
    addGroup ("Compression", { threshold, ratio, release });
    addGroup ("Output", { makeUp, meter });

    addPresets ({
        { "Gentle", { -18, 2, 0.3, 3 } },
        { "Squash", { -40, 12, 0.08, 18 } },
    });
}

// Called before the first block, and whenever a control or the sample rate has changed.
void Compressor::update()
{
    rise = stepFor (0.002f);
    fall = stepFor (release);
}

void Compressor::process (const float* const* inputs, float* const* outputs, int numSamples)
{
    float reduction = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        // Both sides follow the louder one, so that the sound stays where it is between the speakers.
        const float peak = std::fmax (std::fabs (inputs[0][i]), std::fabs (inputs[1][i]));
        envelope += (peak - envelope) * (peak > envelope ? rise : fall);

        // Of every `ratio` decibels above the threshold, one is let through.
        const float excess = std::fmax (brumo::Amplitude (envelope).decibels() - threshold, 0.0f);
        reduction = excess - excess / ratio;

        const float gain = brumo::dB (makeUp - reduction).factor();
        outputs[0][i] = inputs[0][i] * gain;
        outputs[1][i] = inputs[1][i] * gain;

        // The third channel is not heard, but the Scope draws it.
        outputs[2][i] = envelope;
    }

    meter = reduction;
}

MINIPLUGIN_EFFECT (Compressor)
