#pragma once

#include <csignal>

#include <sys/resource.h>

namespace ateliq::test
{

/// While it lives, no file of this process takes more than a few bytes, or the room given. Unlike permissions, this
/// stops root too.
class FullDisk
{
public:
    explicit FullDisk (rlim_t room = 4) : previousHandler (std::signal (SIGXFSZ, SIG_IGN))
    {
        getrlimit (RLIMIT_FSIZE, &previousLimit);
        const rlimit limit { room, previousLimit.rlim_max };
        setrlimit (RLIMIT_FSIZE, &limit);
    }

    ~FullDisk()
    {
        setrlimit (RLIMIT_FSIZE, &previousLimit);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    const sighandler_t previousHandler;
    rlimit previousLimit {};
};

/// Does the work on a full disk. Check its result afterwards: the test's own log may be a file.
auto onFullDisk (auto&& work)
{
    const FullDisk disk;
    return work();
}

} // namespace ateliq::test
