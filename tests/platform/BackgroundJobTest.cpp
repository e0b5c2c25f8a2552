#include "platform/BackgroundJob.h"

#include "platform/Paths.h"
#include "support/Daemon.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace ateliq::platform
{
namespace
{

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST (BackgroundJob, ItsOwnerWaitsForTheWorkNoLongerThanItSaysAndTheWorkStillEnds)
{
    // As a refresh that a hung folder holds up, for longer than this test would wait.
    std::promise<void> folderAnswers;
    const auto answer = folderAnswers.get_future().share();
    std::atomic<bool> ended = false;

    const auto closing = Clock::now();
    {
        const BackgroundJob job (
            "Initialise",
            [answer, &ended]
            {
                answer.wait_for (60s);
                ended = true;
            },
            200ms);

        EXPECT_TRUE (job.isThreadRunning());
    }
    const auto waited = Clock::now() - closing;

    EXPECT_GE (waited, 200ms);
    EXPECT_LT (waited, 30s);
    EXPECT_FALSE (ended);

    folderAnswers.set_value();
    EXPECT_TRUE (test::waitUntil ([&] { return ended.load(); }));

    // Work that ends in time is waited for.
    bool done = false;
    {
        const BackgroundJob job (
            "Quick",
            [&]
            {
                std::this_thread::sleep_for (100ms);
                done = true;
            },
            60s);
    }
    EXPECT_TRUE (done);
}

TEST (BackgroundJob, WorkThatHangsRunsOnceForEveryOwnerThatComesMeanwhile)
{
    std::promise<void> folderAnswers;
    const auto answer = folderAnswers.get_future().share();
    std::atomic<int> started = 0;
    const auto refresh = [&]
    {
        ++started;
        answer.wait();
    };

    const auto firstWindow = std::make_unique<BackgroundJob> ("Refresh", refresh, 50ms);
    ASSERT_TRUE (test::waitUntil ([&] { return started == 1; }));

    // One window is still open, and one has gone, which has left the work behind.
    for (auto window = 0; window < 3; ++window)
    {
        const BackgroundJob next ("Refresh", refresh, 50ms);
        EXPECT_TRUE (next.isThreadRunning());
    }

    const BackgroundJob other ("Other", refresh, 50ms);
    EXPECT_TRUE (test::waitUntil ([&] { return started >= 2; }));
    EXPECT_EQ (started, 2);

    folderAnswers.set_value();
    EXPECT_TRUE (test::waitUntil ([&] { return ! firstWindow->isThreadRunning(); }));

    // Once it has ended, the next owner starts it again.
    const BackgroundJob later ("Refresh", refresh, 60s);
    EXPECT_TRUE (test::waitUntil ([&] { return started == 3; }));
    EXPECT_EQ (started, 3);
}

TEST (BackgroundJob, WorkThatHangsHoldsUpNeitherAnExitNorAnUnloadForLongerThanItsOwnerAndKeepsItsCode)
{
    // A process that has its own library leave such work behind, and then exits, or unloads the library.
    for (const auto* how : { "exit", "unload" })
    {
        const auto start = Clock::now();
        test::Daemon host ({ binaryFolder().getChildFile ("leftBehindJobHost").getFullPathName().toStdString(),
                             binaryFolder().getChildFile ("leftBehindJob.so").getFullPathName().toStdString(), how });

        EXPECT_TRUE (test::waitUntil ([&] { return ! host.isRunning(); }, 20s)) << how;
        EXPECT_TRUE (host.hasSucceeded()) << how << ": ended by a signal, or with " << host.getExitCode().value_or (-1);
        EXPECT_LT (Clock::now() - start, 5s) << how;
    }
}

} // namespace
} // namespace ateliq::platform
