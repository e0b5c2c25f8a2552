#include "engine/ValueKeeper.h"

#include "engine/Records.h"

#include <utility>

namespace ateliq
{
namespace
{

float savedValueOf (const MiniPlugin::Control& control)
{
    return forHost (normalise (control, control.load()));
}

SavedState::Values valuesOf (const MiniPlugin::Parameters& parameters)
{
    SavedState::Values values;

    for (const auto& control : controlsOf (parameters))
        if (const auto attribute = SavedState::attributeFor (textOf (control.name)); attribute.isNotEmpty())
            values.push_back ({ attribute, savedValueOf (control) });

    return values;
}

std::vector<juce::String> attributesOf (const MiniPlugin::Parameters& parameters)
{
    std::vector<juce::String> attributes;

    for (const auto& control : controlsOf (parameters))
        attributes.push_back (SavedState::attributeFor (textOf (control.name)));

    return attributes;
}

/// The values were saved in the order of their controls, which is all that there is to go by until those are back.
std::vector<juce::String> attributesOf (const SavedState::Values& values)
{
    std::vector<juce::String> attributes;

    for (const auto& value : values)
        attributes.push_back (value.attribute);

    return attributes;
}

void setValues (const SavedState::Values& values, MiniPlugin::Parameters& parameters)
{
    for (auto& control : controlsOf (parameters))
    {
        const auto attribute = SavedState::attributeFor (textOf (control.name));

        // A value that is right already is left alone, as the way there and back may round it.
        for (const auto& value : values)
            if (value.attribute == attribute && value.normalised != savedValueOf (control))
                control.store (denormalise (control, value.normalised));
    }
}

} // namespace

juce::String ValueKeeper::getPluginName() const
{
    const std::scoped_lock locked (lock);
    return pluginName;
}

bool ValueKeeper::setPluginName (const juce::String& name)
{
    const std::scoped_lock locked (lock);
    return std::exchange (pluginName, name) != name;
}

void ValueKeeper::follow (const juce::String& name, MiniPlugin::Parameters& parameters)
{
    const std::scoped_lock locked (lock);
    followed = &parameters;
    followedName = name;

    if (kept.name != name)
        return;

    if (kept.controls)
        carryOver (*kept.controls, parameters);
    else
        setValues (kept.values, parameters);
}

void ValueKeeper::letGo()
{
    const std::scoped_lock locked (lock);

    // Otherwise a restored state has named another mini plugin, whose values are still waiting for it.
    if (followsNamedPlugin())
        kept = { followedName, valuesOf (*followed), attributesOf (*followed), snapshotOf (*followed) };

    followed = nullptr;
}

SavedState ValueKeeper::save (std::span<const std::optional<float>> hostsMoves) const
{
    const std::scoped_lock locked (lock);

    SavedState state;
    state.pluginName = pluginName;

    if (followsNamedPlugin())
    {
        state.values = valuesOf (*followed);
    }
    else if (kept.name == pluginName)
    {
        state.values = kept.values;

        for (size_t index = 0; index < std::min (hostsMoves.size(), kept.attributes.size()); ++index)
            for (auto& value : state.values)
                if (hostsMoves[index] && value.attribute == kept.attributes[index])
                    value.normalised = *hostsMoves[index];
    }

    return state;
}

bool ValueKeeper::restore (const SavedState& state)
{
    const std::scoped_lock locked (lock);
    pluginName = state.pluginName;
    kept = { state.pluginName, state.values, attributesOf (state.values), std::nullopt };

    if (followed == nullptr)
        return false;

    if (! followsNamedPlugin())
        return true;

    setValues (state.values, *followed);
    return false;
}

} // namespace ateliq
