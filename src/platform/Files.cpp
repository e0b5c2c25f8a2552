/*
 * Reads whole files, and writes them through a draft that gets its final name only once it is
 * complete. `replaceFile` and `createFileIfMissing` both fill a `Draft` in the target's own
 * folder, so that the closing rename stays within one folder. They differ in that rename: the
 * first replaces what is there, the second leaves it. `moveFile` tries a plain rename and falls
 * back on `readFile` and `replaceFile` between file systems.
 */
#include "platform/Files.h"

#include "platform/Descriptor.h"
#include "platform/Utf8.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ateliq::platform
{
namespace
{

namespace fs = std::filesystem;

// The default argument is evaluated at each call, so the message tells of `errno` as it stands
// there.
juce::Result failure (int error = errno)
{
    return juce::Result::fail (textOf (std::generic_category().message (error)));
}

/// New content under a hidden name beside its target. It is removed unless it has been given the target's name.
class Draft
{
public:
    explicit Draft (const fs::path& target)
        : path (target.parent_path() / (".draft-" + std::to_string (std::random_device()())))
    {
    }

    ~Draft()
    {
        // Without a descriptor the draft was never created, and a file of that name would be
        // somebody else's. After a successful rename the name is gone, and this finds nothing to
        // remove.
        if (file)
            unlink (path.c_str());
    }

    juce::Result write (std::string_view bytes)
    {
        std::error_code error;
        fs::create_directories (path.parent_path(), error);

        if (error)
            return failure (error.value());

        file = Descriptor (open (path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));

        if (! file)
            return failure();

        // One call may write only part: if 4 of 10 bytes go out, the next round starts at the
        // remaining 6. An interrupted call is simply repeated.
        while (! bytes.empty())
        {
            if (const auto written = ::write (file.get(), bytes.data(), bytes.size()); written >= 0)
                bytes.remove_prefix (static_cast<size_t> (written));
            else if (errno != EINTR)
                return failure();
        }

        return juce::Result::ok();
    }

    const fs::path path;
    Descriptor file;
};

} // namespace

juce::File childOf (const juce::File& folder, const juce::String& relativePath)
{
    if (folder == juce::File())
        return {};

    return juce::File (folder.getFullPathName() + "/" + relativePath);
}

fs::path toPath (const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

std::optional<juce::File> resolveLinks (const juce::File& file)
{
    std::error_code error;
    const auto resolved = fs::weakly_canonical (toPath (file), error);

    if (error)
        return file;

    if (const auto name = exactTextOf (resolved.native()))
        return juce::File (*name);

    return std::nullopt;
}

std::optional<std::string> readFile (const juce::File& source)
{
    // O_NONBLOCK keeps the opening of a pipe without a writer from hanging. The type is then asked
    // of the open descriptor, not of the path, which could lead elsewhere by then.
    const Descriptor file (open (toPath (source).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status = {};

    if (! file || fstat (file.get(), &status) != 0 || ! S_ISREG (status.st_mode))
        return std::nullopt;

    std::string bytes;
    std::array<char, 16384> buffer;

    // Zero, the end of the file, ends the loop; -1 enters it and is sorted out by `errno`.
    while (const auto count = read (file.get(), buffer.data(), buffer.size()))
    {
        if (count > 0)
            bytes.append (buffer.data(), static_cast<size_t> (count));
        else if (errno != EINTR)
            return std::nullopt;
    }

    return bytes;
}

juce::Result replaceFile (const juce::File& file, std::string_view bytes)
{
    // A rename onto a link would replace the link itself, so the draft must aim at the file behind
    // it.
    const auto resolved = resolveLinks (file);

    if (! resolved)
        return failure (EILSEQ);

    const auto target = toPath (*resolved);
    struct stat old = {};
    const auto exists = stat (target.c_str(), &old) == 0;

    // A rename asks only the folder for permission.
    if (exists && access (target.c_str(), W_OK) != 0)
        return failure();

    Draft draft (target);

    if (auto written = draft.write (bytes); written.failed())
        return written;

    // The draft was created with 0666 less the umask. The mask drops the file type from the old
    // mode: 0100640 becomes 0640.
    if (exists)
        fchmod (draft.file.get(), old.st_mode & ALLPERMS);

    // The old content is given up only once the new is on the disk; some file systems admit to being full no sooner.
    if (fsync (draft.file.get()) != 0 || rename (draft.path.c_str(), target.c_str()) != 0)
        return failure();

    return juce::Result::ok();
}

juce::Result createFileIfMissing (const juce::File& file, std::string_view bytes)
{
    const auto target = toPath (file);

    if (struct stat status = {}; lstat (target.c_str(), &status) == 0)
        return juce::Result::ok();

    Draft draft (target);

    if (auto written = draft.write (bytes); written.failed())
        return written;

    auto renamed = renameat2 (AT_FDCWD, draft.path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);

    // Network file systems cannot refuse to replace. There, the look above has to do.
    if (renamed != 0 && errno == EINVAL)
        renamed = rename (draft.path.c_str(), target.c_str());

    return renamed == 0 || errno == EEXIST ? juce::Result::ok() : failure();
}

juce::Result moveFile (const juce::File& source, const juce::File& target)
{
    if (rename (toPath (source).c_str(), toPath (target).c_str()) == 0)
        return juce::Result::ok();

    // EXDEV means that the two paths lie on different file systems, where only a copy will do. The
    // source is deleted only after the copy has taken its place.
    const auto bytes = errno == EXDEV ? readFile (source) : std::nullopt;
    auto copied = bytes ? replaceFile (target, *bytes) : failure();

    if (copied.wasOk())
        source.deleteFile();

    return copied;
}

} // namespace ateliq::platform
