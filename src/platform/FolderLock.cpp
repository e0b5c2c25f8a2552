#include "platform/FolderLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>

namespace ateliq::platform
{

bool FolderLock::tryToAcquire()
{
    if (isHeld())
        return true;

    Descriptor opened (open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));

    if (flock (opened.get(), LOCK_EX | LOCK_NB) != 0)
        return errno != EWOULDBLOCK;

    descriptor = std::move (opened);
    return true;
}

void FolderLock::release()
{
    // Closing alone would leave the lock with any copy of the descriptor that the host has forked meanwhile.
    if (isHeld())
        flock (descriptor.get(), LOCK_UN);

    descriptor = {};
}

} // namespace ateliq::platform
