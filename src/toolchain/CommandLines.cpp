#include "toolchain/CommandLines.h"

#include "platform/Files.h"
#include "platform/Utf8.h"
#include "toolchain/Optimisation.h"
#include "toolchain/ProjectsFolder.h"

namespace ateliq::Code
{
namespace
{

juce::StringArray operator+ (juce::StringArray first, const juce::StringArray& second)
{
    first.addArray (second);
    return first;
}

} // namespace

juce::String path (const juce::File& workFolder, const juce::File& target)
{
    const auto suffix = target.isDirectory() ? "/" : "";
    const auto place = platform::resolveLinks (target), from = platform::resolveLinks (workFolder);

    // A link that leads to a place which cannot be named is not followed. The full path gets there too.
    if (! place || ! from)
        return target.getFullPathName() + suffix;

    // The system takes "../" from where a folder really is, which is elsewhere if a link has led to it.
    const auto way = platform::toPath (*place).lexically_relative (platform::toPath (*from));
    return platform::textOf (way.native()) + suffix;
}

CommandLines::CommandLines (const Project& project, BuildMode modeToBuild)
    : name (project.name),
      includeFolder (GetProjectFolder().getChildFile ("include")),
      mode (modeToBuild),
      isSynth (project.type != IPlugin::Type::effect),
      optimisation (juce::jlimit (0, Optimisation::count - 1, project.optimisation)),
      projectsPath (path (project.folder, GetProjectFolder())),
      includePath (juce::File::addTrailingSeparator (path (project.folder, includeFolder)))
{
}

juce::StringArray CommandLines::compilePlugin() const
{
    const auto source = mode.language == Mode::cpp ? ownFile (".cpp") : includePath + wrapper() + ".cpp";
    return juce::StringArray { "-c", source } + compileOptions();
}

juce::StringArray CommandLines::compileNote() const
{
    return juce::StringArray { "-c", ownFile ("Note.cpp") } + compileOptions();
}

juce::StringArray CommandLines::compileIncludes() const
{
    return juce::StringArray { "-c", includePath + "include.cpp", "-o", includePath + "include.o" } + compileOptions();
}

juce::StringArray CommandLines::link() const
{
    juce::StringArray objects { pluginObject() };

    if (isSynth && mode.language == Mode::cpp)
        objects.add (noteObject());

    return linkOptions() + objects + juce::StringArray { "-o", ownFile (".dylib") };
}

juce::String CommandLines::pluginObject() const
{
    // The compiler names it after its source.
    return mode.language == Mode::cpp ? ownFile (".o") : wrapper() + ".o";
}

juce::String CommandLines::noteObject() const
{
    return ownFile ("Note.o");
}

juce::String CommandLines::libraryFile() const
{
    return name + ".dylib";
}

juce::StringArray CommandLines::compileOptions() const
{
    const auto level = juce::String ("-O") + Optimisation::Flag[static_cast<size_t> (optimisation)];

    juce::StringArray options { "-std=c++17", "-g", mode.debug ? "-fdiagnostics-show-template-tree" : level };
    // The project's folder only for includes in quotes: a header of a project there could otherwise be taken for the
    // system's of that name, by the system's own headers too.
    options.addArray (juce::StringArray { "-iquote", ".", "-I", projectsPath, "-I", includePath });

    if (! mode.debug)
        options.add ("-fexceptions");

    options.addArray ({ "-fPIC", "-D_SYS_SIGNAL_H_", "-D_SYS_WAIT_H_", "-DDISABLE_C_HEADERS" });

    if (mode.debug)
        options.add ("-D_DEBUG");

    options.add ("-DPLUGIN_NAME=" + name);
    return options;
}

juce::StringArray CommandLines::linkOptions() const
{
    return { "-g", "-Wl", "-shared", "-dll", includePath + "include.o" };
}

juce::String CommandLines::ownFile (const juce::String& suffix) const
{
    // The compiler would take these for an option, or for a file of options.
    return (name.startsWithChar ('-') || name.startsWithChar ('@') ? "./" : "") + name + suffix;
}

juce::String CommandLines::wrapper() const
{
    return isSynth ? "BSynth" : "BEffect";
}

} // namespace ateliq::Code
