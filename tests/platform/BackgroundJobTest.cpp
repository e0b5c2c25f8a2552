#include "platform/BackgroundJob.h"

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

TEST (BackgroundJob, ItsOwnerWaitsForTheWorkNoLongerThanItSaysAndTheWorkStillEnds)
{
    // As a refresh that a hung folder holds up, for longer than this test would wait.
    std::promise<void> folderAnswers;
    const auto answer = folderAnswers.get_future().share();
    std::atomic<bool> ended = false;

    const auto closing = std::chrono::steady_clock::now();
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
    const auto waited = std::chrono::steady_clock::now() - closing;

    EXPECT_GE (waited, 200ms);
    EXPECT_LT (waited, 30s);
    EXPECT_FALSE (ended);

    folderAnswers.set_value();
    EXPECT_TRUE (test::waitUntil ([&] { return ended.load(); }));

    // Work that ends in time is waited for.
    bool done = false;
    {
        const BackgroundJob job (
            "Initialise",
            [&]
            {
                std::this_thread::sleep_for (100ms);
                done = true;
            },
            60s);
    }
    EXPECT_TRUE (done);
}

} // namespace
} // namespace ateliq::platform
