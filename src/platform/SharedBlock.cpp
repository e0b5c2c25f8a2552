/*
 * Keeps at most one named POSIX shared memory mapping per object. Creating and opening both drop
 * the block held before, even if they then fail. Only a creator records the name, so closing
 * removes it for a creator and merely unmaps for an opener.
 */
#include "platform/SharedBlock.h"

#include "platform/Descriptor.h"

#include <random>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ateliq::platform
{

std::string SharedBlock::makePrivateName (const std::string& prefix)
{
    return prefix + "-" + std::to_string (::getpid()) + "-" + std::to_string (std::random_device {}());
}

bool SharedBlock::create (const std::string& name, std::size_t size)
{
    close();

    // O_EXCL refuses a name that exists, so close() never removes a block that another creator
    // made.
    const Descriptor file (::shm_open (("/" + name).c_str(), O_RDWR | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR));

    if (! file)
        return false;

    // Recorded before the steps that can fail, so that close() takes the name away again after a
    // failure.
    ownedName = name;

    // Claim the pages now: a block that was only given a size kills its user with SIGBUS when they run out later.
    if (::posix_fallocate (file.get(), 0, static_cast<off_t> (size)) != 0 || ! map (file.get(), size))
        close();

    return address != nullptr;
}

bool SharedBlock::open (const std::string& name, std::size_t size)
{
    close();

    const Descriptor file (::shm_open (("/" + name).c_str(), O_RDWR, 0));
    // Touching pages beyond the object's end would raise SIGBUS, hence the exact size.
    return file && ::lseek (file.get(), 0, SEEK_END) == static_cast<off_t> (size) && map (file.get(), size);
}

void SharedBlock::close()
{
    if (address != nullptr)
        ::munmap (address, mappedSize);

    if (! ownedName.empty())
        remove (ownedName);

    address = nullptr;
    ownedName.clear();
}

void SharedBlock::remove (const std::string& name)
{
    ::shm_unlink (("/" + name).c_str());
}

bool SharedBlock::map (int descriptor, std::size_t size)
{
    auto* mapping = ::mmap (nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);

    if (mapping == MAP_FAILED)
        return false;

    address = mapping;
    mappedSize = size;
    return true;
}

} // namespace ateliq::platform
