#pragma once

#include <miniplugin/records.h>

#include <string>
#include <vector>

namespace ateliq
{

/// What is remembered of a control from one load to the next.
struct RememberedControl
{
    std::string name;
    MiniPlugin::Control::Type type {};
    unsigned optionCount = 0;
    float initial = 0;
    float value = 0;
};

using ControlSnapshot = std::vector<RememberedControl>;

/// The controls in use, up to the first that has no type.
ControlSnapshot snapshotOf (const MiniPlugin::Parameters&);

/// A control that is still the same one, and whose range still holds its old value, gets that value back. One that
/// has changed starts from its initial value. Controls beyond the old ones are left alone.
void carryOver (const ControlSnapshot& old, MiniPlugin::Parameters&);

} // namespace ateliq
