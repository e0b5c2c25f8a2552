// The records that a mini plugin shares with the plug-in that loads it. The two are compiled apart, so every size and
// offset here is fixed.
#pragma once

#pragma GCC visibility push(hidden)

namespace brumo
{
struct Console;
struct Graph;
} // namespace brumo

namespace MiniPlugin
{

struct Effect;
struct Synth;

constexpr int maxControls = 128;
constexpr int maxOptions = 128;
constexpr int maxGroups = 10;
constexpr int maxPresets = 128;
constexpr int maxNameLength = 32;

/// Stores as much of a text as fits, without splitting a UTF-8 character.
template <int capacity>
void setText (char (&field)[capacity], const char* text)
{
    int length = 0;

    while (length < capacity - 1 && text[length] != 0)
        ++length;

    while (length > 0 && (text[length] & 0xc0) == 0x80)
        --length;

    __builtin_memcpy (field, text, static_cast<unsigned> (length));
    field[length] = 0;
}

/// A place in the window. Whatever is -1 is left to the automatic grid.
struct Bounds
{
    int x = -1, y = -1, width = -1, height = -1;
};

inline constexpr Bounds AUTO_SIZE;

/// One knob, button, menu or meter.
struct Control
{
    enum class Type : unsigned { none, knob, button, toggle, slider, menu, meter, wheel };

    /// The value, for use where another thread may be changing it.
    float load() const
    {
        float result;
        __atomic_load (&value, &result, __ATOMIC_RELAXED);
        return result;
    }

    void store (float newValue) { __atomic_store (&value, &newValue, __ATOMIC_RELAXED); }

    char name[maxNameLength + 1];
    Type type;
    float min, max;
    float initial; ///< Also where a wheel springs back to.
    Bounds bounds;
    unsigned optionCount;
    char options[maxOptions][maxNameLength + 1];
    float value;     ///< The host writes this at any time, with or without a notification.
    unsigned clicks; ///< The mini plugin's own: how often a button has been clicked since the last block.
};

/// A named panel behind a run of controls.
struct Group
{
    char name[36];
    Bounds bounds;
    unsigned first, count;
};

/// A name and a value for each control, in their order.
struct Preset
{
    char name[36];
    unsigned count;
    float values[maxControls];
};

/// A control's value as the effect last heard of it. It holds still for the length of a block.
struct Reading
{
    float value;
};

/// The controls and groups of an effect. At half a megabyte, this is not one for the stack.
struct Parameters
{
    /// Declares the next control, or gives null when there is no room for it.
    Control* add (Control::Type type, const char* name, float min = 0, float max = 1, float initial = 0)
    {
        if (count >= maxControls)
            return nullptr;

        readings[count].value = initial;

        auto& control = controls[count++];
        setText (control.name, name);
        control.type = type;
        control.min = min;
        control.max = max;
        control.initial = control.value = initial;
        return &control;
    }

    unsigned count = 0;
    Control controls[maxControls] {};
    Reading readings[maxControls] {}; ///< The mini plugin's own.
    unsigned groupCount = 0;
    Group groups[maxGroups] {};
};

/// The version of the headers that a mini plugin was built with.
struct Version
{
    static constexpr unsigned char debugFlag = 1;

    /// What `getVersion` returns has the major number in its lowest byte.
    static constexpr Version fromWord (unsigned word) { return __builtin_bit_cast(Version, word); }
    constexpr unsigned word() const { return __builtin_bit_cast(unsigned, *this); }

    constexpr bool isDebug() const { return (flags & debugFlag) != 0; }
    constexpr bool isAtLeast (Version other) const { return rank() >= other.rank(); }

    unsigned char major, minor, patch, flags;

private:
    constexpr int rank() const { return major << 16 | minor << 8 | patch; }
};

inline constexpr Version currentVersion { 0, 7, 7, 0 };
inline constexpr Version oldestVersion { 0, 7, 2, 0 };

/// The types of the functions that a mini plugin exports, with C linkage, under these same names.
/// An `int` result is 0 for success.
namespace exports
{
using getVersion = unsigned();
using effectCreate = Effect*(float sampleRate);
using synthCreate = Synth*(float sampleRate);
using effectDestroy = void (Effect*);

/// Two channels come in. Three go out: left, right and the debug signal, which starts out silent. None overlap.
using effectProcess = int (Effect*, const float* const* inputs, float* const* outputs, int numSamples);

using effectOnControl = int (Effect*, int index, float value);
using effectOnPreset = int (Effect*, int index);

/// A null destination means that the item is not wanted.
using getDebugData = int (Effect*, const float** audio, int* numSamples, brumo::Graph**, brumo::Console**);
} // namespace exports

static_assert (sizeof (Control) == 4304 && __builtin_offsetof(Control, type) == 36
               && __builtin_offsetof(Control, min) == 40 && __builtin_offsetof(Control, initial) == 48
               && __builtin_offsetof(Control, bounds) == 52 && __builtin_offsetof(Control, optionCount) == 68
               && __builtin_offsetof(Control, options) == 72 && __builtin_offsetof(Control, value) == 4296);

static_assert (sizeof (Group) == 60 && __builtin_offsetof(Group, bounds) == 36 && __builtin_offsetof(Group, first) == 52
               && __builtin_offsetof(Group, count) == 56);

static_assert (sizeof (Preset) == 552 && __builtin_offsetof(Preset, count) == 36
               && __builtin_offsetof(Preset, values) == 40);

static_assert (sizeof (Parameters) == 552032 && __builtin_offsetof(Parameters, controls) == 4
               && __builtin_offsetof(Parameters, readings) == 550916
               && __builtin_offsetof(Parameters, groupCount) == 551428
               && __builtin_offsetof(Parameters, groups) == 551432);

static_assert (currentVersion.word() == 0x00070700);

} // namespace MiniPlugin

#pragma GCC visibility pop
