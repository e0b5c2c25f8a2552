#pragma once

#include <miniplugin.h>

class MyEffect : public DSP::Effect
{
public:
    void process (const float* const* inputs, float* const* outputs, int numSamples) override;

private:
    // A name, the lowest and the highest value, and where it starts.
    DSP::Control gain = Knob ("Gain", 0, 1, 0.5);
};
