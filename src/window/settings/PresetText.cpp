/*
 * Writes the current values as C++ source, with one text for each control in the order of the
 * controls, since a preset's values are matched by position.
 */
#include "window/settings/PresetText.h"

#include <array>
#include <charconv>

namespace ateliq
{
namespace
{

/// Unlike `printf`, this writes a point whatever the host's locale is.
juce::String withThreeDecimals (float value)
{
    // Zeroed and filled to one short of its size, so the text always ends in a zero. The longest
    // float needs 44 characters.
    std::array<char, 64> text {};
    std::to_chars (text.data(), text.data() + text.size() - 1, value, std::chars_format::fixed, 3);
    return text.data();
}

juce::String valueText (Declarations::Type type, float value)
{
    using Type = Declarations::Type;

    switch (type)
    {
        case Type::knob:
        case Type::slider:
        case Type::wheel: return withThreeDecimals (value);
        // Neither has a value to restore, but the 0 keeps later values in place.
        case Type::button:
        case Type::meter: return "0";
        case Type::toggle: return value != 0.0f ? "1" : "0";
        case Type::menu: return juce::String (optionOf (value));
        case Type::none: break;
    }

    return {};
}

} // namespace

juce::String presetText (std::span<const Declarations::Control> controls, std::span<const float> values)
{
    juce::StringArray texts;

    // The loop runs over the controls, so there must be at least as many values.
    for (size_t index = 0; index < controls.size(); ++index)
        texts.add (valueText (controls[index].type, values[index]));

    return "{ \"Copied Preset\", { " + texts.joinIntoString (", ") + " } },";
}

} // namespace ateliq
