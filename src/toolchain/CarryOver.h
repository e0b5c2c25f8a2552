#pragma once

#include <miniplugin/records.h>

#include <string>
#include <vector>

namespace ateliq::Code
{

/// What is remembered of a control from one build to the next.
struct RememberedControl
{
    std::string name;
    int type = 0;
    int optionCount = 0;
    float initial = 0;
    float value = 0;
};

using ControlSnapshot = std::vector<RememberedControl>;

ControlSnapshot snapshotOf (const MiniPlugin::Parameters&);

/// A control that is still the same one, and whose range still holds its old value, gets that value back. One that
/// has changed starts from its initial value. Controls beyond the old ones are left alone.
void carryOver (const ControlSnapshot& old, MiniPlugin::Parameters&);

} // namespace ateliq::Code
