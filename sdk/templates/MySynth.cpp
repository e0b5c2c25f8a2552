#include "MySynth.h"

void MySynth::noteOn (int pitch, float velocity)
{
    notes[pitch].start (pitch, velocity);
}

void MySynth::noteOff (int pitch)
{
    notes[pitch].stop();
}

// Called for every block of samples. Channel 0 is the left, and channel 1 the right.
void MySynth::process (const float* const*, float* const* outputs, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        float sum = 0;

        for (auto& note : notes)
            if (note.isSounding())
                sum += note.nextSample();

        outputs[0][i] = outputs[1][i] = sum * gain;
    }
}

MINIPLUGIN_SYNTH (MySynth)
