/*
 * Loads and unloads plugins over and over in one window, both working and failing ones, and checks
 * that the process's footprint does not grow. Two projects are built and the ready-made variants
 * installed first. A warm-up through the whole table then comes before the first measurement, so
 * that what is allocated only once does not count as growth.
 */
#include "stress/Footprint.h"
#include "stress/Instance.h"
#include "support/TestPlugins.h"
#include "support/Wait.h"
#include "workbench/graph/Graph.h"

#include <gmock/gmock.h>

namespace ateliq::test
{
namespace
{

TEST (Reloads, LeaveNothingBehind)
{
    struct Load
    {
        const char* name;
        // Whether the load is expected to succeed. After a failed one the input of 1 has to come
        // out unchanged.
        bool runs;
    };

    // One that we build, one with presets, a graph and something to say, and each way of failing.
    constexpr Load loads[] { { "Half", true },         { "gain", true },          { "Filter", true },
                             { "tooOld", false },      { "Half", true },          { "louder", true },
                             { "noCreate", false },    { "destroyThrows", true }, { "absent", false },
                             { "createThrows", false } };

    writeProject ("Half", 0.5f);

    for (const auto* variant : { "gain", "louder", "tooOld", "noCreate", "createThrows", "destroyThrows" })
        installPlugin (variant, variant);

    Instance instance;
    instance.openWindow();

    for (const auto* project : { "Filter", "Half" })
    {
        instance.chooseProject (project);
        ASSERT_TRUE (instance.build()) << instance.errors();
    }

    // No load below lasts long enough to be sure that its graph is shown.
    instance.chooseProject ("Filter");
    ASSERT_TRUE (waitUntil ([&] { return instance.window->codePanel.getGraph().isVisible(); }));
    paintWindows();

    const auto reload = [&] (int count)
    {
        for (auto round = 0; round < count && ! testing::Test::HasFailure(); ++round)
        {
            // The table repeats after ten rounds. Both "Half" entries then follow a failed load,
            // so their 0.5 also shows that a failure does not spoil the next load.
            const auto& [name, runs] = loads[static_cast<size_t> (round) % std::size (loads)];

            instance.window->unloadMiniPlugin();
            instance.window->loadMiniPlugin (name, true);
            EXPECT_EQ (instance.window->isPluginLoaded(), runs) << name;

            if (const auto output = instance.listen(); name == std::string_view ("Half"))
                EXPECT_EQ (output, 0.5f);
            else if (! runs)
                EXPECT_EQ (output, 1.0f) << name;

            instance.window->timerCallback();
            deliverMessages();

            if (round < std::ssize (loads))
                paintWindows();
        }

        // Text kept in the console would otherwise count as growth.
        instance.window->codePanel.getConsole().clear();
    };

    // 30, 50 and 1000 are all multiples of ten, so each measurement is taken after the same last
    // entry, "createThrows", with no plugin loaded.
    reload (3 * std::ssize (loads));
    const auto before = Footprint::measure();

    reload (rounds (50, 1000));
    EXPECT_TRUE (hasNotGrownSince (before));
}

} // namespace
} // namespace ateliq::test
