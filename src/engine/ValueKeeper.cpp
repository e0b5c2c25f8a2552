#include "engine/ValueKeeper.h"

#include "engine/Records.h"

#include <algorithm>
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

/// The attribute of each control, by its index.
std::vector<juce::String> attributesOf (const MiniPlugin::Parameters& parameters)
{
    std::vector<juce::String> attributes;

    for (const auto& control : controlsOf (parameters))
        attributes.push_back (SavedState::attributeFor (textOf (control.name)));

    return attributes;
}

/// An older state tells no more of its controls than the order in which their values were saved.
std::vector<juce::String> attributesInSavedOrder (const SavedState::Values& values)
{
    std::vector<juce::String> attributes;

    for (const auto& value : values)
        attributes.push_back (value.attribute);

    return attributes;
}

/// The attribute of the control at that index, which is the last control to bear it, so that its value is the one
/// saved under it. Empty for any other.
juce::String lastBearer (const std::vector<juce::String>& attributes, size_t index)
{
    const auto& attribute = attributes[index];
    const auto later = std::span (attributes).subspan (index + 1);
    return std::find (later.begin(), later.end(), attribute) == later.end() ? attribute : juce::String();
}

std::optional<float> valueNamed (const SavedState::Values& values, const juce::String& attribute)
{
    // Of two with one name, the later is the one that a save leaves.
    const auto value =
        std::find_if (values.rbegin(), values.rend(), [&] (const auto& saved) { return saved.attribute == attribute; });
    return value != values.rend() ? std::optional (value->normalised) : std::nullopt;
}

/// Each control takes the value saved under its attribute. Where that does not tell it from another control, because
/// it has none or shares it, the host's value at its index stands for it, if the state has those.
void setValues (const SavedState::Values& values, const std::optional<std::vector<float>>& parameterValues,
                MiniPlugin::Parameters& parameters)
{
    const auto attributes = attributesOf (parameters);
    const auto controls = controlsOf (parameters);

    for (size_t index = 0; index < controls.size(); ++index)
    {
        const auto& attribute = attributes[index];
        const auto isOwn = attribute.isNotEmpty() && std::count (attributes.begin(), attributes.end(), attribute) == 1;

        // The zeros at the end of the host's values are left out.
        const auto value = isOwn || ! parameterValues        ? valueNamed (values, attribute)
                           : index < parameterValues->size() ? std::optional ((*parameterValues)[index])
                                                             : std::optional (0.0f);

        auto& control = controls[index];

        // A value that is right already is left alone, as the way there and back may round it.
        if (value && *value != savedValueOf (control))
            control.store (denormalise (control, *value));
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
        setValues (kept.values, kept.parameterValues, parameters);
}

void ValueKeeper::letGo()
{
    const std::scoped_lock locked (lock);

    // Otherwise a restored state has named another mini plugin, whose values are still waiting for it.
    if (followsNamedPlugin())
        kept = { followedName, valuesOf (*followed), std::nullopt, attributesOf (*followed), snapshotOf (*followed) };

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
        state.controlAttributes = attributesOf (*followed);
    }
    else if (kept.name == pluginName)
    {
        state.values = kept.values;
        state.controlAttributes = kept.attributes;

        // Where the controls' attributes are not known, a move is kept by its index alone, among the host's values.
        // A state older than those tells no more than the order in which its values were saved.
        const auto attributes = kept.attributes        ? *kept.attributes
                                : kept.parameterValues ? std::vector<juce::String>()
                                                       : attributesInSavedOrder (kept.values);

        for (size_t index = 0; index < std::min (hostsMoves.size(), attributes.size()); ++index)
            if (const auto attribute = lastBearer (attributes, index); hostsMoves[index] && attribute.isNotEmpty())
                for (auto& value : state.values)
                    if (value.attribute == attribute)
                        value.normalised = *hostsMoves[index];
    }

    return state;
}

bool ValueKeeper::restore (const SavedState& state)
{
    const std::scoped_lock locked (lock);
    pluginName = state.pluginName;
    kept = { state.pluginName, state.values, state.parameterValues, state.controlAttributes, std::nullopt };

    if (followed == nullptr)
        return false;

    if (! followsNamedPlugin())
        return true;

    setValues (state.values, state.parameterValues, *followed);
    return false;
}

} // namespace ateliq
