#pragma once

#include "engine/CarryOver.h"
#include "engine/SavedState.h"

#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace ateliq
{

/// Knows which mini plugin the song uses and how its controls stand, whether or not it is loaded at the moment.
///
/// Any thread may call. The lock is held only to copy values, never across a load or a block.
class ValueKeeper
{
public:
    juce::String getPluginName() const;

    /// Returns true if that is a change.
    bool setPluginName (const juce::String&);

    /// After a load: gives the controls the values that were kept for that name, and follows them from here on.
    void follow (const juce::String& name, MiniPlugin::Parameters&);

    /// Before an unload: keeps the values and lets go of the controls.
    void letGo();

    /// The name, the controls' values and their attributes, without the window's size or the host's values. While no
    /// controls are followed, a value that the host has moved since stands for the one kept of the control at the
    /// same index, where that control's attribute is known.
    SavedState save (std::span<const std::optional<float>> hostsMoves) const;

    /// Sets the controls that are being followed, and keeps the values for a later load of the state's mini plugin.
    /// Returns true if the controls followed are another mini plugin's, which are left as they are.
    bool restore (const SavedState&);

private:
    struct Kept
    {
        juce::String name;
        SavedState::Values values;

        /// The host's value of each parameter by index, where the state held them.
        std::optional<std::vector<float>> parameterValues;

        /// The attribute of each control by its index, where it is known.
        std::optional<std::vector<juce::String>> attributes;

        /// Known once the mini plugin has been loaded. It tells a control that a build has changed since.
        std::optional<ControlSnapshot> controls;
    };

    bool followsNamedPlugin() const { return followed != nullptr && followedName == pluginName; }

    mutable std::mutex lock;
    juce::String pluginName, followedName;
    MiniPlugin::Parameters* followed = nullptr;
    Kept kept;
};

} // namespace ateliq
