#pragma once

#include <array>
#include <filesystem>

#include <linux/capability.h>
#include <linux/securebits.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ateliq::test
{

/// While it lives, nothing in the folder can be written. Root ignores permissions, so for that long this thread, and
/// the threads and programs that it starts, do without root's privileges.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder (std::filesystem::path folderToProtect) : folder (std::move (folderToProtect))
    {
        changePermissions (std::filesystem::perm_options::remove);

        // For any other user these calls fail or change nothing.
        prctl (PR_SET_SECUREBITS, secureBits | SECBIT_NOROOT);
        syscall (SYS_capget, &header, privileges.data());

        auto unused = privileges;
        unused[0].effective = unused[1].effective = 0;
        syscall (SYS_capset, &header, unused.data());
    }

    ~ReadOnlyFolder()
    {
        syscall (SYS_capset, &header, privileges.data());
        prctl (PR_SET_SECUREBITS, secureBits);
        changePermissions (std::filesystem::perm_options::add);
    }

private:
    void changePermissions (std::filesystem::perm_options how) const
    {
        permissions (folder, std::filesystem::perms::owner_write, how);

        for (const auto& entry : std::filesystem::recursive_directory_iterator (folder))
            permissions (entry, std::filesystem::perms::owner_write, how);
    }

    const std::filesystem::path folder;
    const int secureBits = prctl (PR_GET_SECUREBITS);
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    std::array<__user_cap_data_struct, 2> privileges {};
};

} // namespace ateliq::test
