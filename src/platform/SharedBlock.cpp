#include "platform/SharedBlock.h"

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

    const int descriptor = ::shm_open (("/" + name).c_str(), O_RDWR | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);

    if (descriptor < 0)
        return false;

    ownedName = name;

    // Claim the pages now: a block that was only given a size kills its user with SIGBUS when they run out later.
    if (::posix_fallocate (descriptor, 0, static_cast<off_t> (size)) != 0 || ! map (descriptor, size))
        close();

    ::close (descriptor);
    return address != nullptr;
}

bool SharedBlock::open (const std::string& name, std::size_t size)
{
    close();

    const int descriptor = ::shm_open (("/" + name).c_str(), O_RDWR, 0);

    if (descriptor < 0)
        return false;

    if (::lseek (descriptor, 0, SEEK_END) == static_cast<off_t> (size))
        map (descriptor, size);

    ::close (descriptor);
    return address != nullptr;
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
