// The template archive, unpacked over a projects folder that holds the user's work and a link that leads out of it.

#include "fuzz/Target.h"
#include "platform/Files.h"
#include "support/Files.h"
#include "support/ScratchHome.h"
#include "toolchain/ProjectsFolder.h"

namespace ateliq::fuzz
{
namespace
{

namespace fs = std::filesystem;

std::string archiveOf (const juce::StringArray& names, int compression)
{
    const auto archive = test::archiveOf (names, "some text, some text, some text", compression);
    return { archive.begin(), archive.end() };
}

class Archives final : public Target
{
    std::vector<std::string> makeSeeds() override
    {
        // The first archive has ordinary names, one of them the user's own file. The second tries
        // the ways out: a parent folder, the link, a detour to the user's file and a home folder.
        return { archiveOf ({ "include/", "include/a.h", "src/Mine.k" }, 9),
                 archiveOf ({ "../a", "out/b", "include/./../src/Mine.k", "~/c" }, 0) };
    }

    void run (std::string_view bytes) override
    {
        const auto path = platform::toPath (root);

        // Each run starts afresh. The link is removed, not followed.
        fs::remove_all (path);
        // This comes before the link, which needs the folder to exist.
        platform::createFileIfMissing (usersFile, "mine");
        // The target is relative to the link's own folder, so out/b would land beside the projects
        // folder.
        fs::create_directory_symlink ("..", path / "out");

        juce::MemoryBlock archive;
        archive.append (bytes.data(), bytes.size());
        unpackTemplateArchive (archive, root);

        require (platform::readFile (usersFile) == "mine", "the user's files are left alone");
        // The one entry allowed there is the projects folder itself.
        require (std::distance (fs::directory_iterator (path.parent_path()), {}) == 1, "nothing is written outside");
    }

    const juce::File root = test::home().getChildFile ("projects"), usersFile = root.getChildFile ("src/Mine.k");
};

} // namespace

std::unique_ptr<Target> makeTarget()
{
    return std::make_unique<Archives>();
}

} // namespace ateliq::fuzz
