// A compressor, in plain C++: it turns the sound down while it is loud.
// Shows working in blocks, a meter and the debug channel.

#pragma once

#include <miniplugin.h>

class Compressor : public DSP::Effect
{
public:
    Compressor();

    void update() override;
    void process (const float* const* inputs, float* const* outputs, int numSamples) override;

private:
    DSP::Control threshold = Knob ("Threshold", -60, 0, -24); // dB
    DSP::Control ratio = Knob ("Ratio", 1, 20, 4);
    DSP::Control release = Knob ("Release (s)", 0.01, 1, 0.15);
    DSP::Control makeUp = Knob ("Make-up", 0, 24, 6); // dB
    DSP::Control meter = Meter ("Reduction", 0, 24);  // dB

    float envelope = 0; // how loud the input has been lately
    float rise = 0;     // how much of the way the envelope climbs in one sample
    float fall = 0;     // and how much of the way it sinks
};
