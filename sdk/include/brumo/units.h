// Numbers with a unit. Each is used like a float, and those that measure the same thing convert into each other.
#pragma once

#include "../miniplugin/records.h"
#include "signal.h"

#pragma GCC visibility push(hidden)

namespace brumo
{

using MiniPlugin::Version;

inline constexpr constant pi = 3.14159265358979323846;

/// Leaves a control's place and size to the grid.
inline constexpr MiniPlugin::Bounds Automatic;

/// A MIDI note number, which may lie between two notes. 60 is middle C, and 69 is 440 Hz.
struct Pitch : Generic::Number<Pitch>
{
    BRUMO_HOLDS_A_NUMBER (Pitch, 0);

    /// The frequency of this pitch.
    float hertz() const { return 440 * __builtin_exp2f ((value - 69) / 12); }

    /// Converts, as in `pitch->Frequency`.
    const Pitch* operator->() const
    {
        Frequency = hertz();
        return this;
    }

    static inline float Frequency = 0;
};

/// Cycles per second, in Hz.
struct Frequency : Generic::Number<Frequency>
{
    BRUMO_HOLDS_A_NUMBER (Frequency, 0);

    Frequency (Pitch pitch) : value (pitch.hertz()) {}
};

/// Samples per second.
struct SampleRate : Generic::Number<SampleRate>
{
    BRUMO_HOLDS_A_NUMBER (SampleRate, 44100);
};

/// The rate at which the effect is running.
inline SampleRate sampleRate;

struct Amplitude;
struct Gain;

/// A level in decibels: 0 leaves a signal as it is, and -6 about halves it. Apply one with `in * dB (-6)`.
///
/// It does not pass for a float, because multiplying a signal by -6 is never what was meant.
struct dB
{
    BRUMO_HOLDS_A_NUMBER (dB, 0);

    dB (const brumo::Amplitude&);
    dB (const Gain&);

    /// What a signal is multiplied by to change it by this much.
    float factor() const { return __builtin_powf (10, value / 20); }

    friend signal operator* (signal x, dB level) { return x.value * level.factor(); }

    /// Converts, as in `level->Amplitude`.
    const dB* operator->() const
    {
        Amplitude = factor();
        return this;
    }

    static inline float Amplitude = 0;
};

/// The size of a signal, where 1 is full scale.
struct Amplitude : Generic::Number<Amplitude>
{
    BRUMO_HOLDS_A_NUMBER (Amplitude, 0);

    Amplitude (brumo::dB level) : value (level.factor()) {}

    /// This amplitude in decibels. Silence is minus infinity.
    float decibels() const { return 20 * __builtin_log10f (__builtin_fabsf (value)); }

    /// Converts, as in `amplitude->dB`.
    const Amplitude* operator->() const
    {
        dB = decibels();
        return this;
    }

    static inline float dB = 0;
};

/// What a signal is multiplied by. It starts at 1, which changes nothing.
struct Gain : Generic::Number<Gain>
{
    BRUMO_HOLDS_A_NUMBER (Gain, 1);

    Gain (dB level) : value (level.factor()) {}
};

inline dB::dB (const brumo::Amplitude& amplitude) : value (amplitude.decibels()) {}
inline dB::dB (const Gain& gain) : dB (brumo::Amplitude (gain.value)) {}

/// How far a cycle has got, in radians from 0 up to 2 pi.
struct Phase : Generic::Number<Phase>
{
    BRUMO_HOLDS_A_NUMBER (Phase, 0);

    /// Moves on by one sample of a cycle with this frequency.
    void advance (Frequency frequency)
    {
        constexpr auto cycle = static_cast<float> (2 * pi.value);
        value += cycle * frequency.value / sampleRate.value;

        if (value >= cycle || value < 0)
            value -= cycle * __builtin_floorf (value / cycle);
    }
};

/// How hard a note was struck, from 0 to 1.
struct Velocity : Generic::Number<Velocity>
{
    BRUMO_HOLDS_A_NUMBER (Velocity, 0);
};

} // namespace brumo

#pragma GCC visibility pop
