/*
 * Gives a test its own home, temporary and runtime folders under one randomly named root, and
 * deletes that root at the end. The root is initialised first, because the variables' initialisers
 * create their folders inside it.
 */
#include "support/ScratchHome.h"

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

namespace ateliq::test
{
namespace
{

juce::String createFolder (const juce::File& parent, const char* name)
{
    const auto folder = parent.getChildFile (juce::String::fromUTF8 (name));
    // Creates missing parents as well, so the first call also makes the root.
    folder.createDirectory();
    return folder.getFullPathName();
}

} // namespace

ScratchHome::ScratchHome()
    : root (juce::File::getSpecialLocation (juce::File::tempDirectory)
                .getChildFile ("ateliq-" + juce::Uuid().toString().substring (0, 12))),
      homeVariable ("HOME", createFolder (root, "Zoë's home")),
      tempVariable ("TMPDIR", createFolder (root, "tmp")),
      runtimeVariable ("XDG_RUNTIME_DIR", createFolder (root, "runtime"))
{
    // As the desktop makes it. The windows of this test, and only those, take links through it.
    ::chmod (root.getChildFile ("runtime").getFullPathName().toRawUTF8(), S_IRWXU);

    // Without these variables, programs fall back to folders under the scratch home.
    for (const auto* name : { "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME" })
        ::unsetenv (name);
}

ScratchHome::~ScratchHome()
{
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all (root.getFullPathName().toStdString(), ignored);
}

juce::File home()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

} // namespace ateliq::test
