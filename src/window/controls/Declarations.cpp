/*
 * Copies a mini plugin's records into declarations that the window can lay out, so that nothing
 * here has to read those records twice. Controls are read before groups, because a group names its
 * controls by index and is checked against the finished list. The two conversions at the end serve
 * values, not layout: one maps a value into the host's range, the other turns it into a menu
 * index.
 */
#include "window/controls/Declarations.h"

#include "engine/Records.h"

#include <algorithm>
#include <cmath>

namespace ateliq
{
namespace
{

/// Beyond any window, and small enough for sums of places and sizes to stay in range.
constexpr int farthest = 8192;

MiniPlugin::Bounds readBounds (MiniPlugin::Bounds bounds)
{
    const auto place = [] (int value) { return std::clamp (value, -farthest, farthest); };
    // The test for -1 has to come before the clamp, which would turn it into 0: -1 stays, -5
    // becomes 0 and 9000 becomes 8192.
    const auto size = [] (int value)
    { return value == Declarations::automatic ? value : std::clamp (value, 0, farthest); };

    return { place (bounds.x), place (bounds.y), size (bounds.width), size (bounds.height) };
}

Declarations::Control readControl (const MiniPlugin::Control& record)
{
    Declarations::Control control { textOf (record.name),       record.type, record.min, record.max, record.initial,
                                    readBounds (record.bounds), {} };

    for (const auto& option : optionsOf (record))
        control.options.add (textOf (option));

    return control;
}

} // namespace

float Declarations::Control::normalise (float value) const
{
    // In double, the difference of two extreme floats cannot overflow. A reversed range works too:
    // with min 20 and max 10, the value 15 gives 0.5.
    const auto proportion = max == min ? double { value } : (double { value } - min) / (double { max } - min);
    return std::isnan (proportion) ? 0.0f : static_cast<float> (std::clamp (proportion, 0.0, 1.0));
}

Declarations readDeclarations (const MiniPlugin::Parameters& block)
{
    Declarations declarations;

    for (const auto& record : controlsOf (block))
        declarations.controls.push_back (readControl (record));

    for (const auto& record : groupsOf (block))
        declarations.groups.push_back (
            { textOf (record.name), readBounds (record.bounds), record.first, record.count });

    // A group with its own x and width is drawn without a look at its controls, so its count may
    // run past them.
    const auto cannotBeSized = [&] (const Declarations::Group& group)
    {
        return (group.bounds.x == Declarations::automatic || group.bounds.width == Declarations::automatic)
               && group.first + group.count > declarations.controls.size();
    };

    if (std::any_of (declarations.groups.begin(), declarations.groups.end(), cannotBeSized))
        declarations.groups.clear();

    return declarations;
}

int optionOf (float value)
{
    // The limit keeps the cast within int, and NaN has to be caught first as clamping would let it
    // through. For example, 1.995 gives 2.
    constexpr auto limit = 1.0e6f;
    return std::isnan (value) ? 0 : static_cast<int> (std::clamp (value + 0.01f, -limit, limit));
}

} // namespace ateliq
