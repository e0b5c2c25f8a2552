/*
 * Declares a synth whose `process` sums the sounding notes; a pitch indexes `notes` directly, so
 * it must be 0 to 127.
 */
#pragma once

#include "MySynthNote.h"

#include <miniplugin.h>

class MySynth : public DSP::Synth
{
public:
    void noteOn (int pitch, float velocity) override;
    void noteOff (int pitch) override;
    void process (const float* const* inputs, float* const* outputs, int numSamples) override;

private:
    DSP::Control gain = Knob ("Gain", 0, 1, 0.5);

    MySynthNote notes[128]; // one for each key
};
