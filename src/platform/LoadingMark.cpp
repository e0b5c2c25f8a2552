#include "platform/LoadingMark.h"

#include "platform/Files.h"

#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ateliq::platform
{
namespace
{

namespace fs = std::filesystem;

constexpr auto suffix = std::string_view (".loading");
constexpr auto uniquePart = std::string_view ("-XXXXXX");

/// How the marks of a file begin: a dot, so that they stay out of sight and out of the list of mini plugins.
std::string prefixOf (const fs::path& file)
{
    return "." + file.filename().string();
}

bool isMarkOf (const std::string& prefix, const std::string& name)
{
    return name.size() == prefix.size() + uniquePart.size() + suffix.size() && name.starts_with (prefix + "-")
           && name.ends_with (suffix);
}

std::vector<fs::path> findMarks (const juce::File& file)
{
    const auto target = toPath (file);
    const auto prefix = prefixOf (target);
    std::vector<fs::path> marks;
    std::error_code error;

    for (fs::directory_iterator entry (target.parent_path(), error), end; entry != end; entry.increment (error))
        if (isMarkOf (prefix, entry->path().filename().string()))
            marks.push_back (entry->path());

    return marks;
}

/// A mark that no loader holds, with a shared lock on it for as long as this lives, or nothing.
Descriptor lockLeftBehind (const fs::path& mark)
{
    using Status = struct stat;
    Descriptor opened (open (mark.c_str(), O_RDONLY | O_CLOEXEC));
    Status held {}, named {};

    // Shared, because those who look at once must not take each other for the loader, who holds it alone.
    if (! opened || flock (opened.get(), LOCK_SH | LOCK_NB) != 0 || fstat (opened.get(), &held) != 0)
        return {};

    // Its maker may have removed it between our opening and our locking it. An empty one is still being made.
    if (stat (mark.c_str(), &named) != 0 || named.st_ino != held.st_ino || named.st_dev != held.st_dev
        || held.st_size == 0)
        return {};

    return opened;
}

} // namespace

LoadingMark::LoadingMark (const juce::File& file)
{
    const auto target = toPath (file);
    auto name = (target.parent_path() / (prefixOf (target) + std::string (uniquePart) + std::string (suffix))).string();
    Descriptor made (mkostemps (name.data(), static_cast<int> (suffix.size()), O_CLOEXEC));

    if (! made)
        return;

    // Until it has content, nobody takes it for one left behind, so it may be locked after it was made. Whoever looks
    // at it meanwhile holds it shared for a moment, which this waits out.
    const auto process = std::to_string (getpid()) + "\n";

    if (flock (made.get(), LOCK_EX) != 0 || write (made.get(), process.data(), process.size()) <= 0)
    {
        unlink (name.c_str());
        return;
    }

    path = std::move (name);
    descriptor = std::move (made);
}

LoadingMark::~LoadingMark()
{
    // Removed while it is locked, so that whoever finds it unlocked knows that its maker has died.
    if (descriptor)
        unlink (path.c_str());
}

bool LoadingMark::isLeftBehind (const juce::File& file)
{
    for (const auto& mark : findMarks (file))
        if (lockLeftBehind (mark))
            return true;

    return false;
}

void LoadingMark::clear (const juce::File& file)
{
    for (const auto& mark : findMarks (file))
        if (const auto locked = lockLeftBehind (mark))
            unlink (mark.c_str());
}

} // namespace ateliq::platform
