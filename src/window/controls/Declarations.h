#pragma once

#include <miniplugin/records.h>

#include <juce_core/juce_core.h>

#include <vector>

namespace ateliq
{

/// What a mini plugin asks to have on screen.
///
/// This is a copy, with its counts, texts and places made safe: the mini plugin is a learner's code, which may put
/// anything into its records and may write over them later.
struct Declarations
{
    using Type = MiniPlugin::Control::Type;

    /// In a place or a size, this leaves the choice to the grid.
    static constexpr int automatic = -1;

    struct Control
    {
        juce::String name;
        Type type {};
        float min = 0.0f, max = 1.0f, initial = 0.0f;
        MiniPlugin::Bounds bounds;
        juce::StringArray options;

        bool hasWidget() const { return type >= Type::knob && type <= Type::wheel; }

        /// Buttons carry their name themselves.
        bool hasLabel() const { return hasWidget() && type != Type::button && type != Type::toggle; }

        /// The value as the host sees it, from 0 to 1 whatever the range.
        float normalise (float value) const;
    };

    struct Group
    {
        juce::String name;
        MiniPlugin::Bounds bounds;
        size_t first = 0, count = 0;

        bool contains (size_t control) const { return control >= first && control - first < count; }
    };

    std::vector<Control> controls;
    std::vector<Group> groups;
};

/// If a group whose panel is sized from its controls names some that do not exist, there are no groups at all.
Declarations readDeclarations (const MiniPlugin::Parameters&);

/// The option that a menu's value stands for. A value that has come back from the host a hair too low still counts.
int optionOf (float value);

} // namespace ateliq
