#pragma once

#include "Signal.h"

namespace sounds
{

/// One note, as an instrument is asked to play it.
struct Stroke
{
    double frequency;
    double seconds;  ///< How long it is held. It may ring on for longer.
    double velocity; ///< From 0 to 1. Louder is brighter too.
    Noise noise;     ///< Makes no two notes quite the same.
};

/// The note starts and ends at zero.
using Instrument = Samples (*) (Stroke);

Samples acousticGuitar (Stroke);
Samples electricGuitar (Stroke);
Samples mandolin (Stroke);
Samples bassGuitar (Stroke);

/// An electric guitar on its way to an amplifier. Soft notes are muted with the palm.
Samples rockGuitar (Stroke);

Samples electricPiano (Stroke);
Samples synthPluck (Stroke);
Samples synthLead (Stroke);
Samples synthPad (Stroke);

// These ignore the length, and all but the last two the frequency.
Samples kick (Stroke);
Samples snare (Stroke);
Samples closedHat (Stroke);
Samples openHat (Stroke);
Samples tom (Stroke);
Samples woodBlock (Stroke);

} // namespace sounds
