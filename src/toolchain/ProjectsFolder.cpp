#include "toolchain/ProjectsFolder.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "toolchain/TextEncoding.h"

namespace ateliq
{
namespace
{

constexpr auto archiveName = "brumo_mac.zip";

/// An entry that claims to be larger than this is damaged.
constexpr juce::int64 largestEntry = 64 << 20;

/// The library follows the installed plug-in. All other files are the user's once they exist.
bool isLibraryFile (const juce::String& name)
{
    return name.startsWith ("include/") || name.startsWith ("wasm/") || name.startsWith ("brumo.");
}

bool staysInside (const juce::File& root, const juce::String& name)
{
    if (name.startsWithChar ('/') || ("/" + name + "/").contains ("/../"))
        return false;

    const auto place = platform::resolveLinks (platform::childOf (root, name));
    const auto realRoot = platform::resolveLinks (root);
    return place && realRoot && place->isAChildOf (*realRoot);
}

std::optional<std::string> readEntry (juce::ZipFile& zip, int index)
{
    const auto size = zip.getEntry (index)->uncompressedSize;
    const std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (index));

    if (stream == nullptr || size > largestEntry)
        return std::nullopt;

    // Asking for one byte more shows up an entry that is longer than it claims, as well as one that is shorter.
    std::string bytes (static_cast<size_t> (size) + 1, 0);
    bytes.resize (static_cast<size_t> (std::max (0, stream->read (bytes.data(), static_cast<int> (bytes.size())))));
    return std::ssize (bytes) == size ? std::optional (bytes) : std::nullopt;
}

void unpackEntry (juce::ZipFile& zip, int index, const juce::File& root)
{
    const auto& entry = *zip.getEntry (index);

    // JUCE takes any name for UTF-8, and loses its way in a path that is not.
    if (Code::encodingOf (entry.filename.toRawUTF8()) == Code::Encoding::bytes)
        return;

    if (entry.isSymbolicLink || ! staysInside (root, entry.filename))
        return;

    const auto target = platform::childOf (root, entry.filename);

    if (entry.filename.endsWithChar ('/'))
    {
        target.createDirectory();
    }
    else if (const auto bytes = readEntry (zip, index))
    {
        if (! target.exists())
            platform::createFileIfMissing (target, *bytes);
        else if (isLibraryFile (entry.filename) && platform::readFile (target) != bytes)
            platform::replaceFile (target, *bytes);
    }
}

} // namespace

void unpackTemplateArchive (const juce::MemoryBlock& archive, const juce::File& root)
{
    juce::MemoryInputStream stream (archive, false);
    juce::ZipFile zip (stream);

    for (int index = 0; index < zip.getNumEntries(); ++index)
        unpackEntry (zip, index, root);
}

void UpdateProjectFolder()
{
    // Without a home folder the projects have no place, and an empty root would stand for "/".
    const auto root = platform::projectsFolder();

    if (juce::MemoryBlock archive;
        root != juce::File() && platform::resourcesFolder().getChildFile (archiveName).loadFileAsData (archive))
        unpackTemplateArchive (archive, root);
}

juce::File GetProjectFolder()
{
    auto root = platform::projectsFolder();

    if (! root.exists())
        UpdateProjectFolder();

    return root;
}

juce::File GetMiniPluginFolder()
{
    const auto folder = platform::childOf (GetProjectFolder(), "build");

    if (folder != juce::File())
        folder.createDirectory();

    return folder;
}

juce::File GetSourceFolder()
{
    return platform::childOf (GetProjectFolder(), "src");
}

} // namespace ateliq
