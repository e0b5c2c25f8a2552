#include "toolchain/LldbCommandLine.h"

#include "engine/debug/Protocol.h"
#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Utf8.h"

namespace ateliq::Code
{
namespace
{

constexpr auto hostProgram = "debug-host";
constexpr auto extensionLibrary = "lldb-extension.so";

constexpr const char* settings[] = {
    "auto-confirm true",              // Nobody could answer "Are you sure?".
    "stop-disassembly-display never", // A crash in a system library is not explained by its machine code.
    "target.disable-aslr false",      // Containers and sandboxes forbid it, and the launch would fail.
    "target.detach-on-error false",   // A debug host that has lost its debugger must not run on.
    "target.load-script-from-symbol-file false"
};

/// The program itself rather than a link to it, because its Python modules are found from its own folder. A link may
/// lead to a folder whose name is not UTF-8, which JUCE could not hold; the search goes on past it.
juce::File findLldb()
{
    for (const auto& lldb : platform::findPrograms ("lldb"))
        if (const auto file = platform::resolveLinks (juce::File (platform::textOf (lldb.native()))))
            return *file;

    return {};
}

/// Debian's lldb does not find its own Python modules, and greets the user with a traceback.
juce::String pythonPathFor (const juce::File& lldb)
{
    juce::StringArray folders;

    for (const auto& [python, isDirectory] : platform::listFolder (lldb.getParentDirectory().getSiblingFile ("lib")))
        if (isDirectory && python.getFileName().matchesWildcard ("python3.*", false))
            folders.add (python.getChildFile ("dist-packages").getFullPathName());

    folders.add ("/usr/lib/python3/dist-packages");
    return folders.joinIntoString (":");
}

juce::String quotedResource (const char* name)
{
    return quoteForLldb (platform::resourcesFolder().getChildFile (name).getFullPathName());
}

} // namespace

juce::String quoteForLldb (const juce::String& text)
{
    if (text.isNotEmpty() && text.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_./"))
        return text;

    juce::String word;

    for (const auto character : text)
    {
        // What stands between backticks is evaluated, even inside quotes.
        if (character == '"' || character == '\\' || character == '`')
            word << '\\';

        word << juce::String::charToString (character < ' ' ? '?' : character);
    }

    return '"' + word + '"';
}

LldbCommandLine::LldbCommandLine (const juce::File& library, const juce::StringArray& sources,
                                  const juce::String& block)
    : program (findLldb()),
      arguments { "--no-lldbinit", "--no-use-colors", "--source-quietly" }
{
    const auto addCommand = [this] (const juce::String& command) {
        arguments.addArray ({ juce::String ("--one-line"), command });
    };

    for (const auto* setting : settings)
        addCommand (juce::String ("settings set ") + setting);

    addCommand ("target create " + quotedResource (hostProgram));
    addCommand ("plugin load " + quotedResource (extensionLibrary));
    addCommand (juce::String ("settings set -- target.run-args ") + Debug::hostOption + " "
                + quoteForLldb (library.getFullPathName()));

    environment.add (Debug::blockVariable + ("=" + block));
    environment.add (Debug::sourcesVariable + ("=/" + sources.joinIntoString ("/") + "/"));

    if (program.existsAsFile())
        environment.add ("PYTHONPATH=" + pythonPathFor (program));
}

} // namespace ateliq::Code
