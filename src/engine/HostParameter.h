#pragma once

#include "engine/Gate.h"
#include "engine/IPlugin.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <limits>
#include <optional>

namespace ateliq
{

/// One of the 128 parameters that a host sees. Its id never changes; its name and value are those of whichever control
/// has its index. Any thread may call.
class HostParameter final : public juce::AudioProcessorParameterWithID
{
public:
    HostParameter (int index, IPlugin&, Gate& pluginLock);

    /// Without a control, this is the value that the host last knew. A host that read zeros during a load, or while
    /// the window is closed, would save them and write them back later.
    float getValue() const override;
    void setValue (float) override;

    /// Gives the parameter a value to show until it has a control again. Returns true if that is a change.
    bool standIn (float value);

    /// Only during a load: gives the control the value to which the host has moved the parameter while it had none.
    void catchUp();
    void forgetMove() { missedMove = false; }

    /// The value to which the host has moved the parameter while it had no control, if it has.
    std::optional<float> getMissedMove() const;

    /// Tells the host the value as it stands, unless it has that already. Hosts may take any value that they are told
    /// for a change of the song, even the one that they had.
    void announce();

    /// The control's initial value.
    float getDefaultValue() const override;

    /// "Parameter 1" and so on, where there is no control or it has no name.
    juce::String getName (int maximumLength) const override;

    juce::String getText (float value, int maximumLength) const override;
    float getValueForText (const juce::String& text) const override { return text.getFloatValue(); }

private:
    /// What the function makes of the control, or `otherwise` when there is none.
    template <typename Result, typename Function>
    Result withControl (Result otherwise, Function&&) const;

    const unsigned index;
    IPlugin& plugin;
    Gate& pluginLock;
    mutable std::atomic<float> lastKnown = 0.0f;
    std::atomic<bool> missedMove = false;

    /// What the host last gave or was told; NaN until then.
    std::atomic<float> hostsValue = std::numeric_limits<float>::quiet_NaN();
};

} // namespace ateliq
