// The object that a mini plugin hands to the plug-in that loads it.
#pragma once

#include "records.h"

#pragma GCC visibility push(hidden)

namespace MiniPlugin
{

/// An effect at its barest: its records, and the calls that it can answer.
///
/// What the host reports from other threads waits for the start of the next block, so no two of these calls ever
/// overlap. Their order here, down to `setSampleRate`, is part of the contract with the host.
struct Effect
{
    /// Two channels come in. Three go out: left, right and the debug signal, which starts out silent.
    virtual void process (const float* const* inputs, float* const* outputs, int numSamples) = 0;

    /// A control has a new value, whether from the mouse, from automation or from a preset.
    virtual void onControl (int /*index*/, float /*value*/) {}

    /// A preset was chosen. The controls already have its values.
    virtual void onPreset (int /*index*/) {}

    /// Follows `onPreset`, with the preset itself.
    virtual void onPresetData (int /*index*/, const Preset*) {}

    /// Follows `onControl` for a menu. The first option is 0.
    virtual void onMenu (int /*index*/, int /*option*/) {}

    /// A momentary button was pressed.
    virtual void onButton (int /*index*/) {}

    /// Called before every block, so mostly with the same rate as last time.
    virtual void setSampleRate (float /*rate*/) {}

    virtual ~Effect() = default;

    /// Called before the first block and after any control has changed: the place for work too slow for every sample.
    virtual void update() {}

    Parameters parameters;
    unsigned presetCount = 0;
    Preset presets[maxPresets] {};
};

/// An effect that also plays notes.
struct Synth : Effect
{
    /// The pitch is a MIDI note number, and the velocity runs from 0 to 1.
    virtual void noteOn (int /*pitch*/, float /*velocity*/) {}
    virtual void noteOff (int /*pitch*/) {}
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

static_assert (__builtin_offsetof(Effect, parameters) == 8 && __builtin_offsetof(Effect, presetCount) == 552040
               && __builtin_offsetof(Effect, presets) == 552044 && sizeof (Effect) == 622704);

#pragma GCC diagnostic pop

} // namespace MiniPlugin

#pragma GCC visibility pop
