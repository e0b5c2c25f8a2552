#include "changes.h"

namespace MiniPlugin
{
namespace
{

constexpr int noPreset = -1;
int chosenPreset = noPreset;

int numControls (const Effect& effect)
{
    return effect.parameters.count < maxControls ? int (effect.parameters.count) : maxControls;
}

void announce (Effect& effect, int index)
{
    const float value = effect.parameters.readings[index].value;
    effect.onControl (index, value);

    if (effect.parameters.controls[index].type == Control::Type::menu)
        effect.onMenu (index, int (value));
}

/// Brings one reading up to date, and gives the number of presses that the effect has to hear of.
unsigned refresh (Control& control, Reading& reading)
{
    const float value = control.load();

    if (control.type != Control::Type::button)
    {
        if (value != reading.value && ! __builtin_isnan (value))
            reading.value = readingOf (control, value);

        return 0;
    }

    const auto clicks = __atomic_exchange_n (&control.clicks, 0, __ATOMIC_RELAXED);
    const bool isAutomatedPress = value >= 0.5f && reading.value == 0;

    reading.value = clicks != 0 || value >= 0.5f ? 1 : 0;
    return clicks == 0 && isAutomatedPress ? 1 : clicks;
}

} // namespace

float readingOf (const Control& control, float value)
{
    const float inRange = value > control.max ? control.max : value > control.min ? value : control.min;

    switch (control.type)
    {
        case Control::Type::toggle: return value != 0 ? 1 : 0;

        // A value that has been through the host's range of 0 to 1 may come back a little short.
        case Control::Type::menu: return float (int (inRange + 0.001f));

        default: return inRange;
    }
}

void noteControl (Effect& effect, int index)
{
    // A click is reported once, after the release, and leaves no trace in the button's value. For any other control
    // the record is the better source: the value in a notice may be out of date by the time it arrives.
    if (index >= 0 && index < numControls (effect) && effect.parameters.controls[index].type == Control::Type::button)
        __atomic_fetch_add (&effect.parameters.controls[index].clicks, 1, __ATOMIC_RELAXED);
}

void notePreset (int index)
{
    __atomic_store_n (&chosenPreset, index, __ATOMIC_RELEASE);
}

void deliverEverything (Effect& effect)
{
    for (int i = 0; i < numControls (effect); ++i)
    {
        refresh (effect.parameters.controls[i], effect.parameters.readings[i]);

        if (effect.parameters.controls[i].type != Control::Type::meter)
            announce (effect, i);
    }

    effect.update();
}

void deliverChanges (Effect& effect)
{
    const int preset = __atomic_exchange_n (&chosenPreset, noPreset, __ATOMIC_ACQUIRE);
    const int count = numControls (effect);
    auto& parameters = effect.parameters;

    // Every reading is brought up to date before the effect hears of any, so that it never sees half a preset.
    bool moved[maxControls];
    unsigned presses[maxControls];
    bool anything = preset != noPreset;

    for (int i = 0; i < count; ++i)
    {
        const float before = parameters.readings[i].value;
        const bool isInput = parameters.controls[i].type != Control::Type::meter;

        presses[i] = isInput ? refresh (parameters.controls[i], parameters.readings[i]) : 0;
        moved[i] = isInput && parameters.readings[i].value != before;
        anything = anything || moved[i] || presses[i] != 0;
    }

    if (! anything)
        return;

    for (int i = 0; i < count; ++i)
    {
        if (moved[i])
            announce (effect, i);

        for (unsigned press = 0; press < presses[i]; ++press)
            effect.onButton (i);
    }

    if (preset >= 0 && preset < maxPresets && unsigned (preset) < effect.presetCount)
    {
        effect.onPreset (preset);
        effect.onPresetData (preset, &effect.presets[preset]);
    }

    effect.update();
}

} // namespace MiniPlugin
