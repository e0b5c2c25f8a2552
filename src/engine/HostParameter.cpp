/*
 * Presents the control at one index to the host as a parameter that outlives it. Access to the
 * control goes through `withControl`, which holds a pass of the gate while it works and falls back
 * to a given value if there is no control. `lastKnown` bridges the time without a control,
 * `missedMove` marks a host move made in that time, and `hostsValue` prevents needless
 * announcements.
 */
#include "engine/HostParameter.h"

#include "engine/Records.h"

namespace ateliq
{
namespace
{

/// Some hosts list parameters in the alphabetical order of their ids.
juce::String idOf (int index)
{
    // Index 1 gives "parameter002". Without the zeros, "parameter10" would sort before
    // "parameter2".
    return "parameter" + juce::String (index + 1).paddedLeft ('0', 3);
}

} // namespace

HostParameter::HostParameter (int controlIndex, IPlugin& owner, Gate& ownersLock)
    : AudioProcessorParameterWithID ({ idOf (controlIndex), 1 }, "Parameter " + juce::String (controlIndex + 1)),
      index (static_cast<unsigned> (controlIndex)),
      plugin (owner),
      pluginLock (ownersLock)
{
}

template <typename Result, typename Function>
Result HostParameter::withControl (Result otherwise, Function&& function) const
{
    // The pass lives until the function has returned, so a closure of the gate waits for it. A
    // closed gate, no parameters and an index beyond the controls all give `otherwise`.
    if (const Gate::Pass pass { pluginLock })
        if (const auto* parameters = plugin.getParameters(); parameters && index < controlsOf (*parameters).size())
            return function (parameters->controls[index]);

    return otherwise;
}

float HostParameter::getValue() const
{
    const auto valueOf = [this] (auto& control)
    {
        // The way to the control's units and back may round. While the control holds what the last value means, the
        // host gets that back rather than a neighbour, which it would take for a change.
        if (const auto known = lastKnown.load(); denormalise (control, known) == control.load())
            return known;

        return lastKnown = forHost (normalise (control, control.load()));
    };

    return withControl (lastKnown.load(), valueOf);
}

void HostParameter::setValue (float value)
{
    hostsValue = forHost (value);
    // Writing the same value again is no move, so a host that merely repeats itself does not
    // override what a load brings.
    const auto isMove = lastKnown.exchange (forHost (value)) != forHost (value);

    const auto setControl = [&] (auto&)
    {
        plugin.setParameter (index, value, true);
        return true;
    };

    // A value that reaches the control settles any earlier missed move. A mere repeat without a
    // control leaves the flag as it was.
    if (withControl (false, setControl))
        missedMove = false;
    else if (isMove)
        missedMove = true;
}

void HostParameter::catchUp()
{
    // The exchange clears the flag as it reads it, so one missed move is applied once.
    if (missedMove.exchange (false))
        plugin.setParameter (index, lastKnown, true);
}

std::optional<float> HostParameter::getMissedMove() const
{
    return missedMove ? std::optional (lastKnown.load()) : std::nullopt;
}

bool HostParameter::standIn (float value)
{
    // The value given here replaces a move that the host made earlier, which `catchUp` must then
    // not apply.
    forgetMove();
    return lastKnown.exchange (forHost (value)) != forHost (value);
}

void HostParameter::announce()
{
    // NaN differs from every value, so the first announcement is sent if the host has neither
    // given nor been told one.
    if (const auto value = getValue(); hostsValue.exchange (value) != value)
        sendValueChangedMessageToListeners (value);
}

float HostParameter::getDefaultValue() const
{
    return withControl (0.0f, [] (auto& control) { return forHost (normalise (control, control.initial)); });
}

juce::String HostParameter::getName (int maximumLength) const
{
    const auto own = withControl (juce::String(), [] (auto& control) { return textOf (control.name); });
    return (own.isNotEmpty() ? own : name).substring (0, maximumLength);
}

juce::String HostParameter::getText (float value, int maximumLength) const
{
    const juce::String text (value, 2);
    // A maximum of 0 or less means no limit here.
    return maximumLength > 0 ? text.substring (0, maximumLength) : text;
}

} // namespace ateliq
