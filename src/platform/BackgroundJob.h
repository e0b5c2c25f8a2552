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
/// library that holds its code stays loaded from then on, whoever unloads it, and a process that exits meanwhile waits
/// for it once more, as long as its owner did. Jobs of one name share their work: one that is made while that work
/// still runs follows it rather than start it again, so work that hangs holds up one thread however many owners come
/// and go.
class BackgroundJob
{
public:
    BackgroundJob (const juce::String& threadName, std::function<void()> work, std::chrono::milliseconds longestWait);

    /// Returns when the work is done, or after `longestWait`.
    ~BackgroundJob();

    /// True until the work is done, whichever job started it.
    bool isThreadRunning() const;

private:
    struct Progress;
    class Running;

    const std::chrono::milliseconds longestWait;
    std::shared_ptr<Progress> progress;

    /// None when the work is another job's.
    std::jthread thread;

    JUCE_DECLARE_NON_COPYABLE (BackgroundJob)
};

} // namespace ateliq::platform
