// What effects and synths have in common, in the dialect and in C++.
#pragma once

#include "../miniplugin/effect.h"
#include "control.h"
#include "units.h"

#pragma GCC visibility push(hidden)

namespace brumo
{

/// Gives `MiniPlugin::Effect` or `MiniPlugin::Synth` a line for each kind of declaration.
///
/// Controls appear in the order in which they are declared, five to a row.
template <typename Bare>
struct EffectBase : Bare
{
    /// Called before the first block, and again when `sampleRate` has changed: the place to size buffers.
    virtual event prepare() {}

    /// Called once for each press of a `Button`.
    virtual event pressed (Control /*button*/) {}

    /// Declares a knob, as in `Control gain = Knob ("Gain", 0, 1, 0.5);`.
    Control Knob (const char* name, float min, float max, float initial)
    {
        return Declarations { *this }.control (Declarations::Type::knob, name, min, max, initial);
    }

    /// Declares a slider.
    Control Slider (const char* name, float min, float max, float initial)
    {
        return Declarations { *this }.control (Declarations::Type::slider, name, min, max, initial);
    }

    /// Declares a knob that springs back to `rest` when it is let go, unless `rest` is 0.
    Control Wheel (const char* name, float min, float max, float rest)
    {
        return Declarations { *this }.control (Declarations::Type::wheel, name, min, max, rest);
    }

    /// Declares a button that stays down. It reads as 0 or 1.
    Control Toggle (const char* name, bool initial = false)
    {
        return Declarations { *this }.control (Declarations::Type::toggle, name, 0, 1, initial);
    }

    /// Declares a button that springs back. Each press calls `pressed`, and reads as 1 for a block at least.
    Control Button (const char* name)
    {
        return Declarations { *this }.control (Declarations::Type::button, name, 0, 1, 0);
    }

    /// Declares a menu, as in `Menu ("Shape", { "Sine", "Square" })`. It reads as 0 for the first option.
    Control Menu (const char* name, std::initializer_list<const char*> options, int initial = 0)
    {
        return Declarations { *this }.menu (name, options, initial);
    }

    /// Declares a bar that shows whatever is assigned to it.
    Control Meter (const char* name, float min, float max)
    {
        return Declarations { *this }.control (Declarations::Type::meter, name, min, max, min);
    }

    // The short forms stand apart because code completion does not show a parameter that has a default.
    Control Knob (const char* name, float min = 0, float max = 1) { return Knob (name, min, max, 0); }
    Control Slider (const char* name, float min = 0, float max = 1) { return Slider (name, min, max, 0); }
    Control Wheel (const char* name, float min = 0, float max = 1) { return Wheel (name, min, max, 0.5f); }
    Control Meter (const char* name, float min = 0) { return Meter (name, min, 1); }

    /// Draws a panel around some controls and any between them, as in `addGroup ("Delay", { time, feedback });`.
    Group addGroup (const char* name, std::initializer_list<Control> controls)
    {
        return Declarations { *this }.group (name, controls);
    }

    /// Adds to the presets menu. "Copy Settings to Clipboard" gives an entry to paste into the list.
    void addPresets (std::initializer_list<Preset> list) { Declarations { *this }.presets (list); }

    void onButton (int index) override { pressed ({ this->parameters, index }); }

    void setSampleRate (float rate) override
    {
        if (! (rate > 0) || rate == _preparedRate)
            return;

        const bool hasStarted = _preparedRate != 0;
        sampleRate = _preparedRate = rate;
        prepare();

        if (hasStarted)
            this->update();
    }

private:
    float _preparedRate = 0;
};

// Compiled once, in "include.cpp", and not by every build.
extern template struct EffectBase<MiniPlugin::Effect>;

} // namespace brumo

#pragma GCC visibility pop
