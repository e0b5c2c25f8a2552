#include "platform/FolderLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>

namespace ateliq::platform
{

bool FolderLock::tryToAcquire()
{
    if (! descriptor)
        descriptor = Descriptor (open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));

    return flock (descriptor.get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

void FolderLock::release()
{
    // Closing alone would leave the lock with any copy of the descriptor that the host has forked meanwhile.
    if (descriptor)
        flock (descriptor.get(), LOCK_UN);

    descriptor = {};
}

} // namespace ateliq::platform
