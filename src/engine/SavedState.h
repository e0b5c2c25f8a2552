#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace ateliq
{

/// What the host keeps with its song, as an XML element "MYPLUGINSETTINGS".
struct SavedState
{
    /// A control's normalised value, under the name of its attribute.
    struct Value
    {
        juce::String attribute;
        float normalised;
    };

    using Values = std::vector<Value>;

    void writeTo (juce::MemoryBlock&) const;

    /// Nothing, for bytes that are not a state of ours.
    static std::optional<SavedState> read (const void* data, int size);

    /// The attribute that holds a control's value: the letters, digits, "_", "-" and ":" of its name. It is empty
    /// when the name has none of those, and then the control is not saved.
    static juce::String attributeFor (const juce::String& controlName);

    std::optional<int> uiWidth, uiHeight;
    juce::String pluginName;
    Values values;

    /// The host's value of each of its parameters, by index, also of those that have no control. Older states lack
    /// them, and then only the controls' values are known.
    std::optional<std::vector<float>> parameterValues;

    /// The attribute of each control, by its index, and an empty one for a control that is not saved under a name.
    /// They tell which parameter a value is saved for. Older states lack them.
    std::optional<std::vector<juce::String>> controlAttributes;
};

} // namespace ateliq
