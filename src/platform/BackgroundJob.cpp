#include "platform/BackgroundJob.h"

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace ateliq::platform
{

struct BackgroundJob::Progress
{
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
};

BackgroundJob::BackgroundJob (const juce::String& threadName, std::function<void()> work,
                              std::chrono::milliseconds longest)
    : longestWait (longest),
      progress (std::make_shared<Progress>())
{
    thread = std::jthread (
        [threadName, work = std::move (work), shared = progress]
        {
            juce::Thread::setCurrentThreadName (threadName);
            work();

            const std::scoped_lock hold (shared->lock);
            shared->done = true;
            shared->ended.notify_all();
        });
}

BackgroundJob::~BackgroundJob()
{
    if (std::unique_lock hold (progress->lock);
        progress->ended.wait_for (hold, longestWait, [this] { return progress->done; }))
        return;

    // Static objects are destroyed when the library is unloaded, and the threads that are left wait for that.
    struct LeftBehind
    {
        std::mutex lock;
        std::vector<std::pair<std::shared_ptr<Progress>, std::jthread>> jobs;
    };

    static LeftBehind leftBehind;
    const std::scoped_lock hold (leftBehind.lock);

    std::erase_if (leftBehind.jobs,
                   [] (auto& job)
                   {
                       const std::scoped_lock holdJob (job.first->lock);
                       return job.first->done;
                   });

    leftBehind.jobs.emplace_back (progress, std::move (thread));
}

bool BackgroundJob::isThreadRunning() const
{
    const std::scoped_lock hold (progress->lock);
    return ! progress->done;
}

} // namespace ateliq::platform
