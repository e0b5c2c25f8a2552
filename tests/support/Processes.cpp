#include "support/Processes.h"

#include "support/ScratchHome.h"

#include <fstream>

namespace ateliq::test
{
namespace
{

bool hasEntry (const juce::File& file, const std::string& wanted, char separator)
{
    std::ifstream stream (file.getFullPathName().toStdString());

    for (std::string entry; std::getline (stream, entry, separator);)
        if (entry == wanted)
            return true;

    return false;
}

} // namespace

std::vector<int> findProcesses (const std::string& name)
{
    constexpr size_t longestName = 15;
    const auto variable = "HOME=" + home().getFullPathName().toStdString();
    std::vector<int> ids;

    for (const auto& process : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
        if (name.empty() || hasEntry (process.getChildFile ("comm"), name.substr (0, longestName), '\n'))
            if (hasEntry (process.getChildFile ("environ"), variable, '\0'))
                ids.push_back (process.getFileName().getIntValue());

    return ids;
}

} // namespace ateliq::test
