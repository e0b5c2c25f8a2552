/*
 * Remembers the controls of one load and gives their values to the next. Old and new controls are
 * paired by index, so one inserted at the front shifts the rest, which then normally start from
 * their initial values.
 */
#include "engine/CarryOver.h"

#include "engine/Records.h"

namespace ateliq
{
namespace
{

bool keepsItsValue (const RememberedControl& old, const MiniPlugin::Control& control)
{
    // An old value of 0.8 is dropped if the maximum is now 0.5, even when all else matches.
    return old.name == bytesOf (control.name) && old.type == control.type && old.optionCount == control.optionCount
           && old.initial == control.initial && control.min <= old.value && old.value <= control.max;
}

} // namespace

ControlSnapshot snapshotOf (const MiniPlugin::Parameters& parameters)
{
    ControlSnapshot snapshot;

    for (const auto& control : controlsOf (parameters))
    {
        if (control.type == MiniPlugin::Control::Type::none)
            break;

        snapshot.push_back ({ std::string (bytesOf (control.name)), control.type, control.optionCount, control.initial,
                              control.load() });
    }

    return snapshot;
}

void carryOver (const ControlSnapshot& old, MiniPlugin::Parameters& parameters)
{
    const auto controls = controlsOf (parameters);

    // The shorter of the two lists sets the end.
    for (size_t i = 0; i < std::min (old.size(), controls.size()); ++i)
        controls[i].store (keepsItsValue (old[i], controls[i]) ? old[i].value : controls[i].initial);
}

} // namespace ateliq
