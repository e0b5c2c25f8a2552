#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace ateliq::platform
{

/// One entry of a folder. A link counts as what it leads to.
struct FolderEntry
{
    juce::File file;
    bool isDirectory = false;
};

/// The entries of a folder, in the order the system gives them. A name that is not UTF-8 is left out: JUCE could
/// neither hold it nor name the file to the system again. A folder that cannot be read has no entries.
std::vector<FolderEntry> listFolder (const juce::File& folder);

} // namespace ateliq::platform
