#pragma once

#include <juce_core/juce_core.h>

#include <charconv>
#include <optional>

namespace ateliq
{

/// How a number is read from a text from outside: as far as it goes, or only if it is the whole text.
enum class NumberExtent { leading, whole };

/// The number that a text from outside begins with, or that it is, if it fits the type. JUCE's own conversions
/// overflow on a long run of digits.
template <typename Number>
std::optional<Number> readNumber (const juce::String& text, NumberExtent extent = NumberExtent::leading)
{
    const std::string_view digits (text.toRawUTF8());
    Number number {};
    const auto [end, error] = std::from_chars (digits.data(), digits.data() + digits.size(), number);
    const auto isWhole = end == digits.data() + digits.size();
    return error == std::errc() && (isWhole || extent == NumberExtent::leading) ? std::optional (number) : std::nullopt;
}

} // namespace ateliq
