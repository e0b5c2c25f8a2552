/*
 * Lists a folder through error codes rather than exceptions; an error while advancing ends the
 * loop and keeps the entries gathered so far.
 */
#include "platform/FolderListing.h"

#include "platform/Files.h"
#include "platform/Utf8.h"

#include <filesystem>

namespace ateliq::platform
{

std::vector<FolderEntry> listFolder (const juce::File& folder)
{
    namespace fs = std::filesystem;

    std::vector<FolderEntry> entries;
    std::error_code error, ignored;

    // A failed `is_directory` gives false, and its error goes to `ignored` so that it does not end
    // the loop.
    for (fs::directory_iterator entry (toPath (folder), error), end; ! error && entry != end; entry.increment (error))
        if (const auto name = exactTextOf (entry->path().filename().native()))
            entries.push_back ({ childOf (folder, *name), entry->is_directory (ignored) });

    return entries;
}

} // namespace ateliq::platform
