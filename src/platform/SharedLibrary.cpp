#include "platform/SharedLibrary.h"

#include "platform/Paths.h"
#include "platform/Utf8.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ateliq::platform
{
namespace
{

std::string takeLoaderError()
{
    const auto* text = ::dlerror();
    return text != nullptr ? text : "";
}

juce::Result failure (const std::string& reason)
{
    return juce::Result::fail (textOf (reason));
}

/// A hidden copy of a file, under a name that was nobody else's, for as long as this lives.
class PrivateCopy
{
public:
    PrivateCopy (const juce::File& original, const juce::File& folder)
        : path (folder.getFullPathName().toStdString() + "/.loading-XXXXXX")
    {
        const auto descriptor = ::mkstemp (path.data());

        if (descriptor < 0)
        {
            error.assign (errno, std::generic_category());
            path.clear();
            return;
        }

        ::close (descriptor);
        std::filesystem::copy_file (original.getFullPathName().toStdString(), path,
                                    std::filesystem::copy_options::overwrite_existing, error);
    }

    ~PrivateCopy() { ::unlink (path.c_str()); }

    PrivateCopy (const PrivateCopy&) = delete;
    PrivateCopy& operator= (const PrivateCopy&) = delete;

    std::string path;
    std::error_code error;
};

} // namespace

juce::Result SharedLibrary::open (const juce::File& file)
{
    close();

    // The loader would wait for ever on a pipe.
    if (std::error_code error; ! std::filesystem::is_regular_file (file.getFullPathName().toStdString(), error))
        return juce::Result::fail (file.getFullPathName() + ": no such file");

    handle = ::dlopen (file.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    return isOpen() ? juce::Result::ok() : failure (takeLoaderError());
}

juce::Result SharedLibrary::openFreshCopy (const juce::File& file)
{
    close();

    if (! file.existsAsFile())
        return juce::Result::fail (file.getFullPathName() + ": no such file");

    // Taken before the copy, so that a file replaced meanwhile is taken for newer than what was opened, not older.
    const auto stamp = stampOf (file);
    std::error_code error;

    // The temporary folder comes second because it may forbid running code. It serves when the library's own folder
    // is read-only or full.
    for (const auto& folder : { file.getParentDirectory(), temporaryFolder() })
    {
        const PrivateCopy copy (file, folder);

        if (! copy.error)
        {
            // The loader speaks of the copy, whose name means nothing to the user.
            const auto copyPath = juce::String::fromUTF8 (copy.path.c_str());
            const auto opened = open (juce::File (copyPath));

            if (isOpen())
                copiedFrom = stamp;

            return opened ? opened
                          : juce::Result::fail (opened.getErrorMessage().replace (copyPath, file.getFullPathName()));
        }

        error = copy.error;
    }

    return failure (file.getFullPathName().toStdString() + ": " + error.message());
}

bool SharedLibrary::isFreshCopyOf (const juce::File& file) const
{
    return isOpen() && copiedFrom && copiedFrom == stampOf (file);
}

std::optional<SharedLibrary::Stamp> SharedLibrary::stampOf (const juce::File& file)
{
    struct stat status
    {
    };

    if (::stat (file.getFullPathName().toRawUTF8(), &status) != 0)
        return {};

    return Stamp { status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec };
}

bool SharedLibrary::close()
{
    copiedFrom.reset();
    return ! isOpen() || ::dlclose (std::exchange (handle, nullptr)) == 0;
}

SharedLibrary::Symbol SharedLibrary::find (const char* name) const
{
    // A null handle would search the whole process.
    if (! isOpen())
        return {};

    auto* address = ::dlsym (handle, name);
    return { address, address == nullptr ? takeLoaderError() : std::string() };
}

} // namespace ateliq::platform
