// An effect's hold on its knobs, buttons and meters.
#pragma once

#include "../miniplugin/records.h"
#include "signal.h"

#include <initializer_list>

#pragma GCC visibility push(hidden)

namespace brumo
{

/// A control in the window. Use it as a number, which holds still for the length of a block and is always in range.
struct Control
{
    /// Stands for no control until one is assigned to it.
    Control();

    Control (MiniPlugin::Parameters&, int index);
    Control (const Control&) = default;

    BRUMO_INLINE operator float() const { return reading->value; }

    /// Moves the control, without a call of `update()`. This is how a meter is given its level.
    Control& operator= (float newValue);

    /// Takes the other control's value or, if this stands for no control yet, its place.
    Control& operator= (const Control& other);

    /// Takes the control off the automatic grid. A slider or a meter that is wider than it is high lies on its side.
    Control at (int x, int y, int width = 50, int height = 60) const;

    /// The name that it was declared with.
    const char* name() const { return record->name; }

    /// Whether the two are the same control. To compare their values, write `float (a) == float (b)`.
    friend bool operator== (const Control& a, const Control& b) { return a.record == b.record; }
    friend bool operator!= (const Control& a, const Control& b) { return a.record != b.record; }

private:
    friend struct Declarations;

    MiniPlugin::Reading* reading;
    MiniPlugin::Control* record;
};

/// A panel behind some controls.
struct Group
{
    /// Takes the panel off the automatic grid. Its controls are then placed from its corner.
    void at (int x, int y, int width = -1, int height = -1) const;

    MiniPlugin::Group* _record;
};

/// A name, and a value for each control in the order in which they are declared.
struct Preset
{
    const char* name;
    std::initializer_list<float> values;
};

/// Fills in an effect's records. What does not fit is left out, with a word in the console.
struct Declarations
{
    using Type = MiniPlugin::Control::Type;

    Control control (Type, const char* name, float min, float max, float initial) const;
    Control menu (const char* name, std::initializer_list<const char*> options, int initial) const;
    Group group (const char* name, std::initializer_list<Control>) const;
    void presets (std::initializer_list<Preset>) const;

    MiniPlugin::Effect& effect;
};

} // namespace brumo

#pragma GCC visibility pop
