#include "MyEffect.h"

// Called for every block of samples. Channel 0 is the left, and channel 1 the right.
void MyEffect::process (const float* const* inputs, float* const* outputs, int numSamples)
{
    for (int channel = 0; channel < 2; ++channel)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            outputs[channel][i] = inputs[channel][i] * gain;
        }
    }
}

MINIPLUGIN_EFFECT (MyEffect)
