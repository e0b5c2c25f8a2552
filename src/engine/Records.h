#pragma once

#include <juce_core/juce_core.h>
#include <miniplugin/effect.h>

#include <algorithm>
#include <span>
#include <string_view>

// A mini plugin's records are written by a learner's code, so a count may be anything and a text may not end.
// Whatever they hold, these functions stay inside them.
namespace ateliq
{

/// The first `count` elements of an array, or all of them if there are not that many.
template <typename Element, size_t capacity>
std::span<Element> firstOf (Element (&array)[capacity], std::uint32_t count)
{
    return { array, std::min<size_t> (count, capacity) };
}

// These take a const record or a changeable one, and give a span of the same kind.
auto controlsOf (auto& parameters)
{
    return firstOf (parameters.controls, parameters.count);
}

auto groupsOf (auto& parameters)
{
    return firstOf (parameters.groups, parameters.groupCount);
}

auto presetsOf (auto& effect)
{
    return firstOf (effect.presets, effect.presetCount);
}

/// A menu's options, each of them a field for `textOf`.
inline auto optionsOf (const MiniPlugin::Control& control)
{
    return firstOf (control.options, control.optionCount);
}

/// The bytes of a text field, up to its terminator or its end.
std::string_view bytesOf (std::span<const char> field);

/// The same as text. Bytes that are not UTF-8 are read as Western European ones.
juce::String textOf (std::span<const char> field);

/// A value's place in the control's range, from 0 to 1. In an empty range it is the value itself, held to 0 to 1.
float normalise (const MiniPlugin::Control&, float value);
float denormalise (const MiniPlugin::Control&, float normalised);
float clampToRange (const MiniPlugin::Control&, float value);

/// Hosts and songs are promised a number from 0 to 1, whatever a mini plugin has stored.
float forHost (float normalised);

} // namespace ateliq
