#pragma once

#include <juce_core/juce_core.h>

#include <charconv>
#include <optional>

namespace ateliq
{

/// The number that a text from outside begins with, if it fits the type. JUCE's own conversions overflow on a long
/// run of digits.
template <typename Number>
std::optional<Number> readNumber (const juce::String& text)
{
    const std::string_view digits (text.toRawUTF8());
    Number number {};
    const auto result = std::from_chars (digits.data(), digits.data() + digits.size(), number);
    return result.ec == std::errc() ? std::optional (number) : std::nullopt;
}

} // namespace ateliq
