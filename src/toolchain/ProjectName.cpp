#include "toolchain/ProjectName.h"

#include "platform/Files.h"
#include "toolchain/Discovery.h"
#include "toolchain/ProjectsFolder.h"
#include "toolchain/Word.h"

#include <juce_gui_extra/juce_gui_extra.h>

namespace ateliq::Code
{
namespace
{

bool isReserved (const juce::String& name)
{
    // The templates use these names for other things. With the last three, the project's header would even be found
    // in place of one that every project needs.
    const juce::StringArray taken { "Effect", "Synth",      "Control", "Knob",  "process",    "in",      "out",
                                    "DSP",    "MiniPlugin", "std",     "brumo", "miniplugin", "features" };

    return taken.contains (name)
           || juce::CppTokeniserFunctions::isReservedKeyword (name.getCharPointer(), name.length());
}

} // namespace

juce::Result checkProjectName (const juce::String& path)
{
    auto folders = juce::StringArray::fromTokens (path, "/", {});
    const auto name = projectName (path);
    folders.remove (folders.size() - 1);

    for (const auto& folder : folders)
        if (folder.isEmpty() || folder == "." || folder == "..")
            return juce::Result::fail ("A project must stay inside the \"src\" folder. "
                                       "Name its sub-folders as in \"delays/Echo\".");

    if (! isVariableName (name))
        return juce::Result::fail ("A project's name is also the name of its class. "
                                   "Use only the letters A to Z, digits and underscores, and no digit first.");

    if (isReserved (name))
        return juce::Result::fail (name.quoted() + " is a reserved word. Please choose another name.");

    return juce::Result::ok();
}

juce::Result checkNewProject (const juce::String& path, Mode language)
{
    if (auto name = checkProjectName (path); name.failed())
        return name;

    // A namesake in another folder would be installed as the same library.
    if (platform::childOf (GetSourceFolder(), path + (language == Mode::brumo ? ".k" : ".cpp")).exists()
        || findNamesake (path).isNotEmpty())
        return juce::Result::fail ("A project with that name already exists.");

    return juce::Result::ok();
}

juce::String projectName (const juce::String& path)
{
    return path.fromLastOccurrenceOf ("/", false, false);
}

juce::String projectPath (const juce::File& folder, const juce::String& name)
{
    const auto sources = GetSourceFolder();
    return folder == sources ? name : folder.getRelativePathFrom (sources) + "/" + name;
}

} // namespace ateliq::Code
