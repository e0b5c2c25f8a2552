/*
 * Finds and inspects processes through the text files in /proc. A process counts as the test's own
 * when its environment holds the current home folder, so the search also finds descendants that
 * were never started directly. Files that cannot be read yield no entries rather than an error.
 */
#include "support/Processes.h"

#include "support/ScratchHome.h"

#include <fstream>
#include <sstream>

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

/// The state and the parent of a process, as /proc has them: empty for one that has gone.
std::pair<std::string, int> statusOf (int process)
{
    std::ifstream file ("/proc/" + std::to_string (process) + "/stat");
    std::string line;
    std::getline (file, line);

    // After the name, which may hold anything.
    std::istringstream fields (line.substr (std::min (line.size(), line.rfind (')') + 1)));
    // For "42 (a) b) S 7", searching from the last bracket leaves " S 7", hence state "S" and
    // parent 7. An empty line leaves an empty state and 0.
    std::pair<std::string, int> status;
    fields >> status.first >> status.second;
    return status;
}

} // namespace

std::vector<int> findProcesses (const std::string& name)
{
    // The kernel cuts the name in comm to 15 characters, so a longer wanted name must be cut
    // alike.
    constexpr size_t longestName = 15;
    const auto variable = "HOME=" + home().getFullPathName().toStdString();
    std::vector<int> ids;

    for (const auto& process : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
        if (name.empty() || hasEntry (process.getChildFile ("comm"), name.substr (0, longestName), '\n'))
            if (hasEntry (process.getChildFile ("environ"), variable, '\0'))
                ids.push_back (process.getFileName().getIntValue());

    return ids;
}

int parentOf (int process)
{
    return statusOf (process).second;
}

bool hasDied (int process)
{
    const auto state = statusOf (process).first;
    return state.empty() || state == "Z";
}

} // namespace ateliq::test
