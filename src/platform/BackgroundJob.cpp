#include "platform/BackgroundJob.h"

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include <dlfcn.h>

namespace ateliq::platform
{
namespace
{

using Clock = std::chrono::steady_clock;

/// Work that runs alone may still be running when the host unloads the plug-in, and must find its code where it was.
void keepThisLibraryLoaded()
{
    static const auto isKept = []
    {
        static const char anchor = 0;
        Dl_info info {};

        // Never closed, and marked so that not even the host's last close unloads us. The program itself has no
        // library to keep, and the loader does not know it by its name.
        return dladdr (&anchor, &info) != 0 && info.dli_fname != nullptr
               && dlopen (info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
    }();

    static_cast<void> (isKept);
}

} // namespace

struct BackgroundJob::Progress
{
    Progress (const juce::String& workName, std::chrono::milliseconds wait) : name (workName), longestWait (wait) {}

    /// True if the work is done by then.
    bool waitUntil (Clock::time_point deadline)
    {
        std::unique_lock hold (lock);
        return ended.wait_until (hold, deadline, [this] { return done; });
    }

    bool isDone()
    {
        const std::scoped_lock hold (lock);
        return done;
    }

    void finish()
    {
        const std::scoped_lock hold (lock);
        done = true;
        ended.notify_all();
    }

    const juce::String name;
    const std::chrono::milliseconds longestWait;

private:
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
};

/// The work that runs now, whichever job started it.
class BackgroundJob::Running
{
public:
    static Running& get()
    {
        // Made by the first job, and so destroyed after every job that is destroyed at all.
        static Running running;
        return running;
    }

    struct Share
    {
        std::shared_ptr<Progress> progress;
        bool isNew;
    };

    /// The work of that name that still runs, or else a new one for the caller to start.
    Share join (const juce::String& name, std::chrono::milliseconds wait)
    {
        const std::scoped_lock hold (lock);
        std::erase_if (work, [] (const auto& entry) { return entry->isDone(); });

        for (const auto& entry : work)
            if (entry->name == name)
                return { entry, false };

        return { work.emplace_back (std::make_shared<Progress> (name, wait)), true };
    }

    /// At exit, what still runs gets as long again as its owners gave it, and then ends with the process.
    ~Running()
    {
        const auto exiting = Clock::now();

        for (const auto& entry : work)
            entry->waitUntil (exiting + entry->longestWait);
    }

private:
    std::mutex lock;
    std::vector<std::shared_ptr<Progress>> work;
};

BackgroundJob::BackgroundJob (const juce::String& threadName, std::function<void()> work,
                              std::chrono::milliseconds longest)
    : longestWait (longest)
{
    auto share = Running::get().join (threadName, longest);
    progress = std::move (share.progress);

    if (share.isNew)
        thread = std::jthread (
            [threadName, work = std::move (work), shared = progress]
            {
                juce::Thread::setCurrentThreadName (threadName);
                work();
                shared->finish();
            });
}

BackgroundJob::~BackgroundJob()
{
    if (progress->waitUntil (Clock::now() + longestWait) || ! thread.joinable())
        return;

    keepThisLibraryLoaded();
    thread.detach();
}

bool BackgroundJob::isThreadRunning() const
{
    return ! progress->isDone();
}

} // namespace ateliq::platform
