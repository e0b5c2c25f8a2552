/*
 * Decides whether a path below the source folder may name a project, and converts between such a
 * path and its folder and name. The checks are nested: checkNewProject runs checkProjectName,
 * which runs checkHeaderName, and the first failure ends the chain with its message for the user.
 * The disk is searched for existing projects only after the path has passed the checks on its
 * text.
 */
#include "toolchain/ProjectName.h"

#include "platform/Files.h"
#include "toolchain/Discovery.h"
#include "toolchain/ProjectsFolder.h"
#include "toolchain/Word.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <climits>

namespace ateliq::Code
{
namespace
{

// The longest of the files named after a project is the mark that the loader leaves beside its installed library:
// "." + name + ".dylib-XXXXXX.loading".
constexpr int longestNameAdded = 22;

bool isReserved (const juce::String& name)
{
    // The templates use these names for other things, and a dialect project is compiled through the last two.
    const juce::StringArray taken { "Effect",     "Synth", "Control", "Knob",       "process", "in",      "out",
                                    "MiniPlugin", "DSP",   "std",     "miniplugin", "brumo",   "BEffect", "BSynth" };

    // The list is compared case-sensitively, so "Effect" is refused here and "effect" is not. C++
    // keywords come from JUCE's tokeniser and need no entry in the list.
    return taken.contains (name)
           || juce::CppTokeniserFunctions::isReservedKeyword (name.getCharPointer(), name.length());
}

} // namespace

juce::Result checkHeaderName (const juce::String& name)
{
    // The C library's headers that the standard C++ headers include, and the rest of the standard C library.
    static const juce::StringArray headers { "alloca",   "assert",   "complex", "ctype",       "endian",  "errno",
                                             "features", "fenv",     "float",   "inttypes",    "iso646",  "libintl",
                                             "limits",   "locale",   "math",    "pthread",     "sched",   "setjmp",
                                             "signal",   "stdalign", "stdarg",  "stdatomic",   "stdbool", "stddef",
                                             "stdint",   "stdio",    "stdlib",  "stdnoreturn", "string",  "strings",
                                             "tgmath",   "threads",  "time",    "uchar",       "unistd",  "wchar",
                                             "wctype" };

    if (headers.contains (name))
        return juce::Result::fail (name.quoted() + " is also the name of the C library's header " + name
                                   + ".h, and the project's header would be taken for that one. "
                                     "Please choose another name.");

    return juce::Result::ok();
}

juce::Result checkProjectName (const juce::String& path)
{
    // The last token is the name and the others are folders, so "delays/Echo" leaves "delays". A
    // leading or doubled slash leaves an empty folder, which the loop refuses along with "." and
    // ".."; otherwise a path could climb out of the source folder.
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

    if (auto header = checkHeaderName (name); header.failed())
        return header;

    // NAME_MAX is 255 on macOS, which leaves 255 - 22 = 233 characters for the name.
    if (name.length() > NAME_MAX - longestNameAdded)
        return juce::Result::fail ("A project's name can have at most " + juce::String (NAME_MAX - longestNameAdded)
                                   + " characters, so that the name of each of its files stays within the system's "
                                     "limit.");

    // Only the folder that directly holds the project counts: "stk/Echo" and "a/stk/Echo" are
    // refused here, "stk/a/Echo" is not.
    if (! folders.isEmpty() && folders[folders.size() - 1] == "stk")
        return juce::Result::fail ("A folder named \"stk\" is kept for a library's sources, and the C++ projects in it "
                                   "are never listed. Please choose another folder.");

    return juce::Result::ok();
}

juce::Result checkNewProject (const juce::String& path, Mode language)
{
    // This has to come first, so that a path with ".." in it is never joined to the source folder
    // below. The file looked for there is the wanted language's alone: "delays/Echo" in the
    // dialect is tested as "delays/Echo.k".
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
    // Without a slash JUCE returns the whole string, so "Echo" and "delays/Echo" both give "Echo".
    return path.fromLastOccurrenceOf ("/", false, false);
}

juce::String projectPath (const juce::File& folder, const juce::String& name)
{
    const auto sources = GetSourceFolder();
    // A project directly in the source folder is listed by its bare name; one in "delays" below it
    // becomes "delays/Echo".
    return folder == sources ? name : folder.getRelativePathFrom (sources) + "/" + name;
}

} // namespace ateliq::Code
