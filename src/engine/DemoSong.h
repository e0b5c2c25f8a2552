#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace ateliq
{

/// Where the synth edition stands in its demo piece. It belongs to the message thread.
struct DemoSong
{
    /// An index into `PIECE`.
    int piece = 0;

    /// In seconds.
    double position = 0.0, cycleStart = 0.0, cycleEnd = 0.0;

    bool playing = false, cycle = false, reposition = false;

    /// With its time stamps in seconds. Other threads may read it under `midiLock`.
    juce::MidiFile midiFile;
    juce::CriticalSection midiLock;
};

} // namespace ateliq
