/*
 * Checks which control values survive when one set of parameters replaces another. Each case takes
 * a snapshot, alters one property of the control, and looks at the value after carryOver.
 */
#include "engine/CarryOver.h"

#include <gmock/gmock.h>

namespace ateliq
{
namespace
{

using Control = MiniPlugin::Control;

TEST (CarryOver, OnlyAControlThatIsStillTheSameKeepsItsValue)
{
    const struct
    {
        const char* change;
        void (*make) (Control&);
        // 8 means that the old value was carried over, 2 that the control fell back to its initial
        // value. A changed initial value is itself the result, hence 3.
        float expected;
    } cases[] { { "none", [] (Control&) {}, 8.0f },
                { "wider range", [] (Control& c) { c.max = 20.0f; }, 8.0f },
                { "value above the range", [] (Control& c) { c.max = 7.0f; }, 2.0f },
                { "value below the range", [] (Control& c) { c.min = 9.0f; }, 2.0f },
                { "name", [] (Control& c) { c.name[0] = 'P'; }, 2.0f },
                { "initial value", [] (Control& c) { c.initial = 3.0f; }, 3.0f },
                { "type", [] (Control& c) { c.type = Control::Type::slider; }, 2.0f },
                { "options", [] (Control& c) { c.optionCount = 1; }, 2.0f } };

    for (const auto& [change, make, expected] : cases)
    {
        const auto parameters = std::make_unique<MiniPlugin::Parameters>();
        auto& gain = *parameters->add (Control::Type::knob, "Gain", 0.0f, 10.0f, 2.0f);
        gain.value = 8.0f;
        const auto old = snapshotOf (*parameters);

        // Neither the old value nor an initial one, so a control that carryOver left untouched
        // would show up.
        gain.value = -1.0f;
        make (gain);
        // Has no counterpart in the snapshot and must keep the value it holds.
        auto& added = *parameters->add (Control::Type::knob, "New");
        added.value = 0.5f;

        carryOver (old, *parameters);
        EXPECT_EQ (gain.value, expected) << change;
        EXPECT_EQ (added.value, 0.5f);
    }
}

} // namespace
} // namespace ateliq
