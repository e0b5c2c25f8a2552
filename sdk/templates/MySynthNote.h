#pragma once

#include <miniplugin.h>

// One sounding note: a sine wave that fades in and out.
class MySynthNote
{
public:
    void start (int pitch, float velocity);
    void stop();

    bool isSounding() const;
    float nextSample();

private:
    float frequency = 0;
    float phase = 0; // from 0 to 1
    float target = 0;
    float level = 0;
};
