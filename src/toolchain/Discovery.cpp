/*
 * Finds projects by walking the source folder once into a flat list of relative paths, then
 * testing each file with a known suffix for what its text or its sibling files show. FileTree does
 * the walking, the table of kinds pairs each suffix with its test, and findProjects() joins the
 * two into paths without extensions. getPluginList() merges these into the installed names, while
 * findNamesake() looks among them for two paths that end in the same project name.
 */
#include "toolchain/Discovery.h"

#include "platform/Files.h"
#include "platform/Utf8.h"
#include "toolchain/ProjectName.h"
#include "toolchain/ProjectsFolder.h"
#include "toolchain/SourceKind.h"

#include <set>

namespace ateliq::Code
{
namespace
{

namespace fs = std::filesystem;

// Compares whole path components, so "/a/src2" is not within "/a/src". A folder is within itself,
// and everything is within an empty path.
bool isWithin (const fs::path& inner, const fs::path& outer)
{
    return std::mismatch (outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

/// The files below a folder, by their paths from there. Links are followed, but never back to where we have been.
class FileTree
{
public:
    // A folder whose real place cannot be named is searched where the link is.
    explicit FileTree (const juce::File& folder)
        : root (platform::toPath (platform::resolveLinks (folder).value_or (folder)))
    {
        walk (root, {});
    }

    juce::StringArray files;

private:
    void walk (const fs::path& folder, const juce::String& prefix)
    {
        std::error_code error, ignored;

        // With an error code nothing is thrown: a folder that cannot be read ends the loop, and
        // the search goes on elsewhere.
        for (fs::directory_iterator entry (folder, error), end; entry != end; entry.increment (error))
        {
            const auto name = entry->path().filename().string();

            // JUCE could not name such a file to the system again.
            const auto text = platform::exactTextOf (name);

            if (! text)
                continue;

            const auto path = prefix + *text;

            if (! entry->is_directory (ignored))
                files.add (path);
            else if (! entry->is_symlink (ignored) || leadsSomewhereNew (fs::canonical (*entry, ignored)))
                walk (entry->path(), path + "/");
        }
    }

    // Refuses overlap in both directions. With the root "/a/src", a link to "/a/src/x" would list
    // files twice, and one to "/a" would lead back into the root. A link whose target cannot be
    // resolved gives an empty path, which counts as overlapping.
    bool leadsSomewhereNew (const fs::path& target)
    {
        const auto overlaps = [&] (auto& known) { return isWithin (target, known) || isWithin (known, target); };

        if (overlaps (root) || std::any_of (linked.begin(), linked.end(), overlaps))
            return false;

        linked.push_back (target);
        return true;
    }

    const fs::path root;
    std::vector<fs::path> linked;
};

std::string textOf (const juce::File& file)
{
    return platform::readFile (file).value_or ("");
}

bool isDialectProject (const juce::File& source, IPlugin::Type type)
{
    return type == IPlugin::Type::effect ? isBEffect (textOf (source)) : isBSynth (textOf (source));
}

bool isCppProject (const juce::File& source, IPlugin::Type type)
{
    const auto folder = source.getParentDirectory();
    const auto stem = source.getFileNameWithoutExtension();
    const auto sibling = [&] (const char* suffix) { return platform::childOf (folder, stem + suffix); };

    if (folder.getFileName() == "stk" || stem == "BEffect" || stem == "BSynth")
        return false;

    if (type == IPlugin::Type::effect)
        return isCEffect (textOf (sibling (".h")));

    // A synth "Lead.cpp" needs "LeadNote.cpp" and "LeadNote.h" beside it, and then "Lead.h"
    // decides.
    return sibling ("Note.cpp").exists() && sibling ("Note.h").exists() && isCSynth (textOf (sibling (".h")));
}

struct Kind
{
    const char* suffix;
    bool (*isProject) (const juce::File&, IPlugin::Type);
};

constexpr std::array kinds { Kind { ".k", isDialectProject }, Kind { ".cpp", isCppProject } };

/// The edition's projects among the files below "src", by their paths from there.
juce::StringArray findProjects (const FileTree& tree, IPlugin::Type type)
{
    const auto sourceFolder = GetSourceFolder();
    std::set<juce::String> found;
    juce::StringArray projects;

    for (const auto& kind : kinds)
    {
        for (const auto& file : tree.files)
        {
            if (! file.endsWith (kind.suffix))
                continue;

            const auto path = file.upToLastOccurrenceOf (".", false, false);

            // The insertion must come last. Were a path recorded before its test, an "Echo.k" that
            // is no project would shut out a valid "Echo.cpp".
            if (projectName (path).isNotEmpty() && kind.isProject (platform::childOf (sourceFolder, file), type)
                && found.insert (path).second)
                projects.add (path);
        }
    }

    return projects;
}

} // namespace

void getPluginList (juce::StringArray& list, IPlugin::Type type)
{
    const auto projects = findProjects (FileTree (GetSourceFolder()), type);

    // Removal is finished before anything is added. Otherwise a project "Echo" directly below the
    // source folder would be struck out again by a later "fx/Echo".
    for (const auto& path : projects)
        list.removeString (projectName (path));

    list.addArray (projects);
}

juce::String findNamesake (const juce::StringArray& projects, const juce::String& path)
{
    for (const auto& other : projects)
        if (other != path && projectName (other) == projectName (path))
            return other;

    return {};
}

juce::String findNamesake (const juce::String& path)
{
    // One walk serves both editions, since only the tests on the files differ.
    const FileTree tree (GetSourceFolder());
    auto projects = findProjects (tree, IPlugin::Type::effect);
    projects.addArray (findProjects (tree, IPlugin::Type::synth));
    return findNamesake (projects, path);
}

} // namespace ateliq::Code
