#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace ateliq::platform
{

/// Work on a thread of its own, which its owner waits for only so long when it goes.
///
/// Work that is not done by then finishes alone, so it must need nothing of its owner's. It is never cut short: the
/// thread is joined when the library is unloaded, while its code is still there to run.
class BackgroundJob
{
public:
    BackgroundJob (const juce::String& threadName, std::function<void()> work, std::chrono::milliseconds longestWait);

    /// Returns when the work is done, or after `longestWait`.
    ~BackgroundJob();

    bool isThreadRunning() const;

private:
    struct Progress;

    const std::chrono::milliseconds longestWait;
    const std::shared_ptr<Progress> progress;
    std::jthread thread;

    JUCE_DECLARE_NON_COPYABLE (BackgroundJob)
};

} // namespace ateliq::platform
