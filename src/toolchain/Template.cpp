#include "toolchain/Template.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "toolchain/ProjectName.h"
#include "toolchain/ProjectsFolder.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace ateliq::Code
{
namespace
{

using Suffixes = std::span<const char* const>;

Suffixes suffixesOf (IPlugin::Type type)
{
    return type == IPlugin::Type::effect ? Suffixes (effect_suffixes) : Suffixes (synth_suffixes);
}

Suffixes suffixesOf (IPlugin::Type type, Mode language)
{
    const auto all = suffixesOf (type);
    return language == Mode::brumo ? all.last (1) : all.first (all.size() - 1);
}

/// The name of the edition's templates, of the class in them, and of its default project.
juce::String stemOf (IPlugin::Type type)
{
    return type == IPlugin::Type::effect ? "MyEffect" : "MySynth";
}

/// Empty if there is no such resource.
juce::String loadResource (const juce::String& name)
{
    return platform::resourcesFolder().getChildFile (name).loadFileAsString();
}

/// Creates the file of a project named `name` from the template of that suffix, unless it exists.
juce::Result loadTemplate (const juce::String& stem, const juce::String& suffix, const juce::String& name,
                           const juce::File& target)
{
    const auto text = loadResource (stem + suffix);
    const auto created = platform::createFileIfMissing (target, text.replace (stem, name).toStdString());

    if (created.failed())
        return juce::Result::fail ("Could not create " + target.getFileName() + ": " + created.getErrorMessage() + ".");

    return juce::Result::ok();
}

} // namespace

template <int maxSources>
Template<maxSources>::Template (IPlugin::Type edition, const juce::String& path) : type (edition)
{
    static_assert (maxSources >= synth_suffixes.size());
    load (path.isEmpty() ? stemOf (type) : path);
}

template <int maxSources>
void Template<maxSources>::load (const juce::String& path)
{
    locate (path);
    initFilenames();
    init();
}

template <int maxSources>
juce::Result Template<maxSources>::create (const juce::String& path, Mode language)
{
    if (auto checked = checkProjectName (path); checked.failed())
        return checked;

    // Without a home folder that JUCE can name, the projects have no place, and the empty folder would stand for "/".
    if (GetSourceFolder() == juce::File())
        return juce::Result::fail ("There is no home folder to keep projects in.");

    std::vector<juce::File> written;

    for (const auto* suffix : suffixesOf (type, language))
    {
        const auto target = platform::childOf (GetSourceFolder(), path + suffix);

        // Where the name cannot be looked up, as past a link that leads back to itself, creating it fails with the
        // reason.
        std::error_code unknown;
        const auto isNew =
            ! std::filesystem::exists (std::filesystem::symlink_status (platform::toPath (target), unknown));

        if (auto created = loadTemplate (stemOf (type), suffix, projectName (path), target); created.failed())
        {
            // A project with some of its files would be neither listed nor opened, yet its name would be taken.
            for (const auto& file : written)
                file.deleteFile();

            return created;
        }

        if (isNew)
            written.push_back (target);
    }

    locate (path);
    return juce::Result::ok();
}

template <int maxSources>
juce::Result Template<maxSources>::save()
{
    juce::StringArray failures;

    for (auto& source : sourcesInUse())
        failures.add (source.save().getErrorMessage());

    if (background.document.getNumCharacters() > 0)
        failures.add (background.save().getErrorMessage());

    failures.removeEmptyStrings();
    return failures.isEmpty() ? juce::Result::ok() : juce::Result::fail (failures.joinIntoString (" "));
}

template <int maxSources>
juce::String Template<maxSources>::describeFilesThatBecameUtf8() const
{
    juce::StringArray names;

    for (const auto& source : sourcesInUse())
        if (source.becameUtf8())
            names.add (source.file.getFileName());

    if (names.isEmpty())
        return {};

    return "Saved " + names.joinIntoString (", ") + " as UTF-8, for characters beyond Latin-1.";
}

template <int maxSources>
void Template<maxSources>::reload()
{
    for (auto& source : sourcesInUse())
        source.reload();

    background.reload();
}

template <int maxSources>
bool Template<maxSources>::hasUnsavedChanges() const
{
    const auto used = sourcesInUse();
    return std::any_of (used.begin(), used.end(), [] (auto& source) { return source.hasUnsavedChanges(); });
}

template <int maxSources>
void Template<maxSources>::updateBreakpoints()
{
    breakpoints.clear();

    for (const auto& source : sourcesInUse())
        source.getBreakpoints (breakpoints);
}

template <int maxSources>
void Template<maxSources>::locate (const juce::String& path)
{
    folder = platform::childOf (GetSourceFolder(), path.substring (0, path.lastIndexOfChar ('/')));
    name = projectName (path);
}

template <int maxSources>
void Template<maxSources>::initFilenames()
{
    filenames.clear();

    for (const auto* suffix : suffixesOf (type))
        filenames.add (name + suffix);
}

template <int maxSources>
void Template<maxSources>::init()
{
    for (int i = 0; i < filenames.size(); ++i)
        sources[static_cast<size_t> (i)].load (platform::childOf (folder, filenames[i]));

    background.load (folder.getChildFile ("Background"));
    breakpoints.clear();
}

template class Template<5>;

} // namespace ateliq::Code
