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

    if (platform::isUtf8 (bytes))
        return juce::String::createStringFromData (bytes.c_str(), static_cast<int> (bytes.size()));

    // Not through JUCE, which takes bytes that begin with FF FE or FE FF for UTF-16.
    juce::String text;
    text.preallocateBytes (3 * bytes.size());

    for (const auto byte : bytes)
        text += juce::CharacterFunctions::getUnicodeCharFromWindows1252Codepage (static_cast<juce::uint8> (byte));

    return text;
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
