#include "engine/Records.h"

#include "platform/Utf8.h"

namespace ateliq
{

std::string_view bytesOf (std::span<const char> field)
{
    const std::string_view bytes (field.data(), field.size());
    return bytes.substr (0, bytes.find ('\0'));
}

juce::String textOf (std::span<const char> field)
{
    // A copy, because JUCE looks for a terminator even when it is given a length.
    const std::string bytes (bytesOf (field));
    const auto size = static_cast<int> (bytes.size());

    // JUCE reads a name in Latin-1 as Windows-1252, but keeps as they are the forms that it takes for UTF-8 wrongly.
    if (! platform::isUtf8 (bytes) && juce::CharPointer_UTF8::isValidString (bytes.c_str(), size))
        return platform::textOf (bytes);

    return juce::String::createStringFromData (bytes.c_str(), size);
}

float normalise (const MiniPlugin::Control& control, float value)
{
    if (control.max == control.min)
        return std::clamp (value, 0.0f, 1.0f);

    return (value - control.min) / (control.max - control.min);
}

float denormalise (const MiniPlugin::Control& control, float normalised)
{
    return normalised * (control.max - control.min) + control.min;
}

float clampToRange (const MiniPlugin::Control& control, float value)
{
    // Not std::clamp, which may not be given a range that is upside down.
    return value < control.min ? control.min : std::min (value, control.max);
}

float forHost (float normalised)
{
    return normalised > 0.0f ? std::min (normalised, 1.0f) : 0.0f;
}

} // namespace ateliq
