#include "platform/Paths.h"

#include "platform/Files.h"
#include "platform/Utf8.h"

#include <cstdlib>
#include <fstream>

#include <pwd.h>
#include <unistd.h>

namespace ateliq::platform
{
namespace
{

/// A folder named by the environment or the account. JUCE would take a relative one from "~", and that from `HOME`.
std::optional<juce::String> folderNamed (const char* name)
{
    return name != nullptr && name[0] == '/' ? exactTextOf (name) : std::nullopt;
}

} // namespace

juce::File binaryFolder()
{
    // The loader may know us by a relative path, which stops being true when the host changes its working
    // directory. The kernel's map of this process always has the full one.
    static const auto folder = []
    {
        const auto address = reinterpret_cast<std::uintptr_t> (&binaryFolder);
        std::ifstream maps ("/proc/self/maps");

        for (std::string line; std::getline (maps, line);)
        {
            char* next = nullptr;
            const auto start = std::strtoull (line.c_str(), &next, 16);
            const auto end = std::strtoull (next + 1, nullptr, 16);
            const auto path = line.find ('/');

            if (start <= address && address < end && path != std::string::npos)
            {
                const auto file = exactTextOf (std::string_view (line).substr (path));
                return file ? juce::File (*file).getParentDirectory() : juce::File();
            }
        }

        return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
    }();

    return folder;
}

juce::File resourcesFolder()
{
    // A VST3 bundle keeps its binary one folder further down than the other products do. Where the binary's folder
    // cannot be named, there is none, rather than one under the root.
    const auto folder = binaryFolder();
    const auto beside = childOf (folder, "Resources");
    return beside.isDirectory() || beside == juce::File() ? beside : childOf (folder.getParentDirectory(), "Resources");
}

std::optional<juce::File> homeFolder()
{
    // Not JUCE's, which takes whatever it finds for UTF-8.
    auto name = folderNamed (std::getenv ("HOME"));

    if (! name)
        if (const auto* account = getpwuid (getuid()); account != nullptr)
            name = folderNamed (account->pw_dir);

    return name ? std::optional (juce::File (*name)) : std::nullopt;
}

juce::File projectsFolder()
{
    // Not JUCE's documents folder: that one follows the XDG settings, and would move with the desktop's language.
    const auto home = homeFolder();
    return home ? home->getChildFile ("Documents/Brumo Projects") : juce::File();
}

juce::File temporaryFolder()
{
    return juce::File (folderNamed (std::getenv ("TMPDIR")).value_or ("/tmp"));
}

} // namespace ateliq::platform
