#include "MySynthNote.h"

#include <cmath>

void MySynthNote::start (int pitch, float velocity)
{
    frequency = brumo::Pitch (pitch).hertz();
    target = velocity;
}

void MySynthNote::stop()
{
    target = 0;
}

bool MySynthNote::isSounding() const
{
    return target > 0 || level > 0.0001f;
}

float MySynthNote::nextSample()
{
    // Gliding to the new level over about 5 ms keeps a note from clicking.
    level += (target - level) / (0.005f * DSP::sampleRate);

    phase += frequency / DSP::sampleRate;
    phase -= std::floor (phase);

    return level * std::sin (2 * brumo::pi * phase);
}
