#include "platform/Paths.h"

#include <cstdlib>
#include <fstream>

namespace ateliq::platform
{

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
                return juce::File (juce::String::fromUTF8 (line.c_str() + path)).getParentDirectory();
        }

        return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
    }();

    return folder;
}

juce::File resourcesFolder()
{
    // A VST3 bundle keeps its binary one folder further down than the other products do.
    const auto beside = binaryFolder().getChildFile ("Resources");
    return beside.isDirectory() ? beside : binaryFolder().getSiblingFile ("Resources");
}

juce::File projectsFolder()
{
    // Not JUCE's documents folder: that one follows the XDG settings, and would move with the desktop's language.
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Documents/Brumo Projects");
}

} // namespace ateliq::platform
