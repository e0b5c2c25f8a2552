/*
 * Checks that a mark beside a library tells a process that died while loading it from one that is
 * still alive. A second process holds a mark and is killed with SIGKILL, which runs no destructor,
 * so the mark stays on disk. Marks are counted as files in the library's folder, and each step
 * waits for the other process before it asserts.
 */
#include "platform/LoadingMark.h"

#include "support/Daemon.h"
#include "support/Files.h"
#include "support/Repeatedly.h"
#include "support/ScratchHome.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

#include <csignal>
#include <future>

#include <unistd.h>

namespace ateliq::platform
{

TEST (LoadingMark, OnlyAProcessThatDiedWhileItHeldOneLeavesItBehind)
{
    const auto library = test::writeText (test::home().getChildFile ("build/Echo.dylib"), "code");
    // This name is the library's without its last letter, so a match by the start of the name
    // alone would confuse the two.
    const auto other = library.getSiblingFile ("Ech.dylib");
    // The library itself is one of the names, so a library and one mark give 2 - 1 = 1.
    const auto marksIn = [&] { return test::namesIn (library.getParentDirectory()).size() - 1; };

    {
        const LoadingMark own (library);
        EXPECT_EQ (marksIn(), 1u);
        EXPECT_FALSE (LoadingMark::isLeftBehind (library));
    }

    EXPECT_EQ (marksIn(), 0u);

    test::Daemon loader (
        [&]
        {
            const LoadingMark mark (library);
            pause();
            return 0;
        });

    ASSERT_TRUE (test::waitUntil ([&] { return marksIn() == 1; }));
    // Clearing must spare a mark whose holder still runs, so the count stays at 1.
    LoadingMark::clear (library);
    EXPECT_FALSE (LoadingMark::isLeftBehind (library)) << "a process that is still loading";
    EXPECT_EQ (marksIn(), 1u);

    ::kill (loader.getId(), SIGKILL);
    ASSERT_TRUE (test::waitUntil ([&] { return ! loader.isRunning(); }));
    EXPECT_TRUE (LoadingMark::isLeftBehind (library));
    EXPECT_FALSE (LoadingMark::isLeftBehind (other));

    LoadingMark::clear (library);
    EXPECT_FALSE (LoadingMark::isLeftBehind (library));
    EXPECT_EQ (marksIn(), 0u);
}

TEST (LoadingMark, CheckersAtOnceNeitherMissADeadLoadersMarkNorTakeALiveOnesForIt)
{
    const auto crashed = test::writeText (test::home().getChildFile ("build/Echo.dylib"), "code");
    const auto loading = test::writeText (crashed.getSiblingFile ("Gain.dylib"), "code");

    {
        test::Daemon loader (
            [&]
            {
                const LoadingMark mark (crashed);
                pause();
                return 0;
            });

        // Two libraries and one mark make 3.
        ASSERT_TRUE (test::waitUntil ([&] { return test::namesIn (crashed.getParentDirectory()).size() == 3; }));
        ::kill (loader.getId(), SIGKILL);
        ASSERT_TRUE (test::waitUntil ([&] { return ! loader.isRunning(); }));
    }

    // As two instances of a reopened song do, beside a third that loads another library over and over.
    const auto loader = test::repeatedly ([&] { const LoadingMark mark (loading); });

    const auto countMistakes = [&]
    {
        auto mistakes = 0;

        // A missed mark and a false alarm each add 1, so neither can cancel the other.
        for (auto check = 0; check < 10000; ++check)
            mistakes += (LoadingMark::isLeftBehind (crashed) ? 0 : 1) + (LoadingMark::isLeftBehind (loading) ? 1 : 0);

        return mistakes;
    };

    auto first = std::async (std::launch::async, countMistakes),
         second = std::async (std::launch::async, countMistakes);
    EXPECT_EQ (first.get(), 0);
    EXPECT_EQ (second.get(), 0);
}

} // namespace ateliq::platform
