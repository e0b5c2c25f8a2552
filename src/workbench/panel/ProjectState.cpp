#include "workbench/panel/ProjectState.h"

#include "platform/Files.h"
#include "toolchain/ProjectsFolder.h"

namespace ateliq::Code
{
namespace
{

/// The earliest time there is, for a missing file. JUCE's file times are only good to the second.
std::filesystem::file_time_type lastWritten (const juce::File& file)
{
    std::error_code ignored;
    return std::filesystem::last_write_time (platform::toPath (file), ignored);
}

} // namespace

bool isOpen (const Project& project, const juce::String& path)
{
    // Both editions have the dialect's source last.
    return project.sourcesInUse().back().file == platform::childOf (GetSourceFolder(), path + effect_suffixes.back());
}

bool isOutOfDate (const Project& project)
{
    const auto built = lastWritten (platform::childOf (GetMiniPluginFolder(), project.name + ".dylib"));
    const auto sources = project.sourcesInUse();

    return std::any_of (sources.begin(), sources.end(),
                        [&] (auto& source) { return lastWritten (source.file) > built; });
}

} // namespace ateliq::Code
