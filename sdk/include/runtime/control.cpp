/*
 * Turns declarations of controls, groups and presets into entries in the effect's fixed arrays.
 * Controls and groups come back as handles that point into those arrays, so writing through a
 * handle changes the entry itself. Once an array is full, the declaration is reported and its
 * handle points at a shared dummy, which callers can use without a check.
 */
#include "../brumo/control.h"
#include "../brumo/print.h"
#include "changes.h"

namespace brumo
{
namespace
{

/// What a handle points at when it stands for nothing.
MiniPlugin::Control noControl {};
// With `min` and `max` both 0, any number assigned to an empty handle is stored as 0.
MiniPlugin::Reading noReading {};
MiniPlugin::Group noGroup {};

void reportNoRoom (const char* name, int limit, const char* things)
{
    print ("No room for", name, "- the limit is", limit, things);
}

} // namespace

Control::Control() : reading (&noReading), record (&noControl) {}

Control::Control (MiniPlugin::Parameters& parameters, int index)
    : reading (&parameters.readings[index]),
      record (&parameters.controls[index])
{
}

Control& Control::operator= (float newValue)
{
    // Record and reading get the same value, so the next block finds no difference to announce,
    // buttons aside.
    reading->value = readingOf (*record, newValue);
    record->store (reading->value);
    return *this;
}

Control& Control::operator= (const Control& other)
{
    // A handle that has a control takes over only the value. An empty one is pointed at the
    // other's control.
    if (record != &noControl)
        return *this = float (other);

    reading = other.reading;
    record = other.record;
    return *this;
}

Control Control::at (int x, int y, int width, int height) const
{
    record->bounds = { x, y, width, height };
    return *this;
}

void Group::at (int x, int y, int width, int height) const
{
    _record->bounds = { x, y, width, height };
}

Control Declarations::control (Type type, const char* name, float min, float max, float initial) const
{
    // Limits may come in either order: 10 and 0 with an initial 20 give a range of 0 to 10,
    // starting at 10.
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    const float start = initial > high ? high : initial > low ? initial : low;

    if (effect.parameters.add (type, name, low, high, start) != nullptr)
        return { effect.parameters, int (effect.parameters.count) - 1 };

    reportNoRoom (name, MiniPlugin::maxControls, "controls.");
    return {};
}

Control Declarations::menu (const char* name, std::initializer_list<const char*> options, int initial) const
{
    const int count = options.size() < MiniPlugin::maxOptions ? int (options.size()) : MiniPlugin::maxOptions;
    const auto result = control (Type::menu, name, 0, count > 0 ? float (count - 1) : 0, float (initial));

    for (int i = 0; i < count; ++i)
        MiniPlugin::setText (result.record->options[i], options.begin()[i]);

    // `count` is then the index of the first option left out.
    if (options.size() > MiniPlugin::maxOptions)
        reportNoRoom (options.begin()[count], MiniPlugin::maxOptions, "options.");

    result.record->optionCount = unsigned (count);
    return result;
}

Group Declarations::group (const char* name, std::initializer_list<Control> members) const
{
    auto& parameters = effect.parameters;

    if (parameters.groupCount >= MiniPlugin::maxGroups)
    {
        reportNoRoom (name, MiniPlugin::maxGroups, "groups.");
        return { &noGroup };
    }

    auto& added = parameters.groups[parameters.groupCount++];
    MiniPlugin::setText (added.name, name);

    for (unsigned i = 0; i < parameters.count; ++i)
        for (const auto& member : members)
            if (member.record == &parameters.controls[i])
            {
                // A group is one unbroken run, whatever the order of its members: controls 2 and 5
                // give `first` 2 and `count` 4, which takes in 3 and 4 as well.
                added.first = added.count == 0 ? i : added.first;
                added.count = i + 1 - added.first;
            }

    return { &added };
}

void Declarations::presets (std::initializer_list<Preset> list) const
{
    for (const auto& preset : list)
    {
        if (effect.presetCount >= MiniPlugin::maxPresets)
            return reportNoRoom (preset.name, MiniPlugin::maxPresets, "presets.");

        auto& added = effect.presets[effect.presetCount++];
        MiniPlugin::setText (added.name, preset.name);

        for (const float value : preset.values)
            if (added.count < MiniPlugin::maxControls)
                added.values[added.count++] = value;
    }
}

} // namespace brumo
