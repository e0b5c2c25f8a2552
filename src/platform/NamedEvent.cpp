#include "platform/NamedEvent.h"

#include <cerrno>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

namespace ateliq::platform
{
namespace
{

timespec fromNow (int milliseconds)
{
    constexpr long nanosecondsPerSecond = 1'000'000'000;

    timespec now {};
    ::clock_gettime (CLOCK_MONOTONIC, &now);

    const long nanoseconds = now.tv_nsec + milliseconds * 1'000'000L;
    return { now.tv_sec + nanoseconds / nanosecondsPerSecond, nanoseconds % nanosecondsPerSecond };
}

} // namespace

bool NamedEvent::create (const std::string& name)
{
    close();
    semaphore = ::sem_open (("/" + name).c_str(), O_CREAT | O_EXCL, S_IRUSR | S_IWUSR, 0);

    if (semaphore == SEM_FAILED)
        return false;

    ownedName = name;
    return true;
}

bool NamedEvent::open (const std::string& name)
{
    close();
    semaphore = ::sem_open (("/" + name).c_str(), 0);
    return semaphore != SEM_FAILED;
}

void NamedEvent::close()
{
    if (semaphore != SEM_FAILED)
        ::sem_close (semaphore);

    if (! ownedName.empty())
        remove (ownedName);

    semaphore = SEM_FAILED;
    ownedName.clear();
}

void NamedEvent::remove (const std::string& name)
{
    ::sem_unlink (("/" + name).c_str());
}

bool NamedEvent::wait (int milliseconds)
{
    if (semaphore == SEM_FAILED)
        return false;

    if (milliseconds <= 0)
        return ::sem_trywait (semaphore) == 0;

    const auto deadline = fromNow (milliseconds);

    while (::sem_clockwait (semaphore, CLOCK_MONOTONIC, &deadline) != 0)
        if (errno != EINTR)
            return false;

    return true;
}

void NamedEvent::signal()
{
    if (semaphore != SEM_FAILED)
        ::sem_post (semaphore);
}

void NamedEvent::reset()
{
    while (wait (0))
        continue;
}

} // namespace ateliq::platform
