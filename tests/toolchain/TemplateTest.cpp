/*
 * Opens, creates, checks and saves projects, and compares the outcome with the files in the
 * scratch folders. A Project starts under a default name for its type, and a successful load or
 * create moves it to another name and folder. The failing cases matter as much: they expect a
 * message with the reason, an unchanged project name, and folders that hold just what they held
 * before.
 */
#include "toolchain/Template.h"

#include "support/BuildHost.h"
#include "support/Files.h"
#include "support/FullDisk.h"
#include "support/ScratchHome.h"
#include "toolchain/ProjectName.h"

#include <gmock/gmock.h>

namespace ateliq::Code
{
namespace
{

using test::namesIn;
using testing::ElementsAre;
using testing::UnorderedElementsAreArray;
using enum IPlugin::Type;

} // namespace

TEST (Template, OpensAProjectByItsPath)
{
    EXPECT_EQ (Project (synth).name, "MySynth");
    // The list names all the files that a synth can have, whether or not they exist. An effect has
    // the last three kinds, so its sources[2] is the .k file.
    EXPECT_EQ (Project (synth, "Echo").filenames.joinIntoString (" "),
               "EchoNote.cpp EchoNote.h Echo.cpp Echo.h Echo.k");

    Project project (effect);
    EXPECT_EQ (project.name, "MyEffect");
    EXPECT_EQ (project.folder, GetSourceFolder());

    project.optimisation = 3;
    project.sources[2].document.insertText (0, "unsaved");
    project.sources[2].document.toggleBreakpoint (1);
    // Collects the breakpoints set in the documents into the project's own list.
    project.updateBreakpoints();
    EXPECT_EQ (project.breakpoints, (Breakpoints { Breakpoint { project.folder.getChildFile ("MyEffect.k"), 1 } }));

    test::writeSource ("tests/Echo.k", "echo");
    // Loading replaces everything that belongs to the old project: text, undo history and
    // breakpoints. The optimisation level is kept.
    project.load ("tests/Echo");
    EXPECT_EQ (project.folder, GetSourceFolder().getChildFile ("tests"));
    EXPECT_EQ (project.filenames.joinIntoString (" "), "Echo.cpp Echo.h Echo.k");
    EXPECT_EQ (project.sources[2].document.getAllContent(), "echo");
    EXPECT_FALSE (project.sources[2].document.getUndoManager().canUndo()
                  || project.sources[2].document.isBreakpoint (1));
    EXPECT_TRUE (project.breakpoints.isEmpty());
    EXPECT_EQ (project.optimisation, 3);
}

TEST (Template, CreatesTheFilesOfOneLanguageUnderTheNewName)
{
    const struct
    {
        IPlugin::Type type;
        Mode language;
        juce::String folder;
        // The complete contents of the new folder, so a file of the other language would fail the
        // test.
        std::vector<juce::String> files;
    } cases[] {
        { effect, Mode::brumo, "a", { "Hall.k" } },
        { effect, Mode::cpp, "b/deep down", { "Hall.cpp", "Hall.h" } },
        { synth, Mode::brumo, "~c", { "Hall.k" } },
        { synth, Mode::cpp, "d", { "HallNote.cpp", "HallNote.h", "Hall.cpp", "Hall.h" } },
    };

    for (const auto& [type, language, folder, files] : cases)
    {
        Project project (type);
        ASSERT_TRUE (project.create (folder + "/Hall", language));
        EXPECT_EQ (project.name, "Hall");
        // Without "./", JUCE would take "~c" for an absolute path, because it begins with a tilde.
        EXPECT_EQ (project.folder, GetSourceFolder().getChildFile ("./" + folder));
        EXPECT_THAT (namesIn (project.folder), UnorderedElementsAreArray (files));

        for (const auto& name : files)
        {
            const auto text = project.folder.getChildFile (name).loadFileAsString();
            // A default name still present would mean that the template was not renamed
            // throughout.
            EXPECT_TRUE (text.contains ("Hall") && ! text.contains ("MyEffect") && ! text.contains ("MySynth")) << text;
        }
    }
}

TEST (Template, CreatingNeverOverwritesAndSaysWhenItFails)
{
    const auto header = test::writeSource ("own/Hall.h", "mine");
    Project project (effect);

    // Hall.cpp is the first file to be written, so the message names it. The project must keep its
    // old name, since nothing was created.
    const auto result = test::onFullDisk ([&] { return project.create ("own/Hall", Mode::cpp); });
    EXPECT_TRUE (result.getErrorMessage().startsWith ("Could not create Hall.cpp: ")) << result.getErrorMessage();
    EXPECT_THAT (namesIn (header.getParentDirectory()), ElementsAre ("Hall.h"));
    EXPECT_EQ (project.name, "MyEffect");

    // A header alone does not make the name taken: Hall.cpp is added and the header stays as it
    // was.
    EXPECT_TRUE (project.create ("own/Hall", Mode::cpp));
    EXPECT_EQ (header.loadFileAsString(), "mine");
    // The name is now taken for C++ but still free for Brumo, whose only file would be Hall.k.
    EXPECT_EQ (checkNewProject ("own/Hall", Mode::cpp).getErrorMessage(), "A project with that name already exists.");
    EXPECT_TRUE (checkNewProject ("own/Hall", Mode::brumo));
}

TEST (Template, AProjectThatCannotBeWrittenWholeLeavesNothingOfItself)
{
    // The first two files of a C++ synth fit into the room of the first one, and the third does not.
    Project project (synth);
    // A trial run, just to learn how large the generated files are.
    ASSERT_TRUE (project.create ("probe/Hall", Mode::cpp));
    const auto room = project.folder.getChildFile ("HallNote.cpp").getSize();
    ASSERT_GT (project.folder.getChildFile ("Hall.cpp").getSize(), room);
    ASSERT_TRUE (project.folder.deleteRecursively()); // It would take the name.

    // Stands in the way of the second file. The failure must remove HallNote.cpp, which was
    // written before it, but not this one.
    const auto header = test::writeSource ("own/HallNote.h", "mine");
    const auto result = [&]
    {
        // Lives only until the lambda returns, so the checks and the second create run without the
        // limit.
        const test::FullDisk disk (static_cast<rlim_t> (room));
        return project.create ("own/Hall", Mode::cpp);
    }();

    EXPECT_TRUE (result.getErrorMessage().startsWith ("Could not create Hall.cpp: ")) << result.getErrorMessage();
    EXPECT_THAT (namesIn (header.getParentDirectory()), ElementsAre ("HallNote.h"));
    EXPECT_EQ (header.loadFileAsString(), "mine");

    // Had HallNote.cpp been left behind, a retry would not start from the same state as the first
    // attempt.
    EXPECT_TRUE (checkNewProject ("own/Hall", Mode::cpp));
    EXPECT_TRUE (project.create ("own/Hall", Mode::cpp));
}

TEST (Template, ANameThatIsNoIdentifierOrLeavesSrcCreatesNothing)
{
    Project project (effect);
    const auto before = namesIn (test::home());

    // Having the form of an identifier is not enough, as "class" and "Effect" show. The paths with
    // slashes have no name, are absolute, have an empty part or climb out: "a/../../Echo" enters
    // one folder and leaves two.
    for (const auto* path : { "", "My Echo", "2Echo", "Echo;ls", "-o", "Zoë", "Echo.k", "class", "Effect", "brumo",
                              "tests/", "/Echo", "../Echo", "a/../../Echo", "a//Echo" })
    {
        EXPECT_TRUE (checkNewProject (juce::String::fromUTF8 (path), Mode::brumo).failed()) << path;
        // Creating refuses by itself and does not depend on the caller having checked first.
        EXPECT_TRUE (project.create (juce::String::fromUTF8 (path), Mode::brumo).failed()) << path;
    }

    EXPECT_THAT (namesIn (test::home()), UnorderedElementsAreArray (before));
    EXPECT_TRUE (checkNewProject ("_Echo2", Mode::brumo));
}

TEST (Template, ANameWhoseFilesCouldNotAllBeMadeOrFoundIsRefusedWithTheReason)
{
    const auto loop = GetSourceFolder().getChildFile ("Loop");
    // The link points to itself, so the system gives up on any path that leads through it.
    ASSERT_TRUE (loop.createSymbolicLink (loop, false));
    // 1 + 232 = 233 characters, the longest name allowed. The cases below add 1 and 21 to it, and
    // the last line of the test creates it as it is.
    const juce::String longest = "A" + juce::String::repeatedString ("a", 232);

    const struct
    {
        juce::String path;
        Mode language;
        // Only the beginning of the message, which is why several of these stop in the middle of a
        // sentence.
        const char* reason;
    } cases[] {
        { "stdio", Mode::cpp, "\"stdio\" is also the name of the C library's header stdio.h, " },
        { "delays/math", Mode::brumo, "\"math\" is also the name of the C library's header math.h, " },
        { "BEffect", Mode::cpp, "\"BEffect\" is a reserved word." },
        { "BSynth", Mode::brumo, "\"BSynth\" is a reserved word." },
        { "stk/Foo", Mode::cpp, "A folder named \"stk\" is kept for a library's sources, " },
        { longest + "a", Mode::cpp, "A project's name can have at most 233 characters, " },
        { longest + juce::String::repeatedString ("a", 21), Mode::brumo, "A project's name can have at most 233 " },
        { "Loop/Foo", Mode::brumo, "Could not create Foo.k: Too many levels of symbolic links." },
        { juce::String::repeatedString ("f", 256) + "/Foo", Mode::cpp,
          "Could not create Foo.cpp: File name too long." },
    };

    Project project (effect);
    // Taken after the link was made, so that the link is part of both listings.
    const auto before = namesIn (test::home());

    for (const auto& [path, language, reason] : cases)
    {
        SCOPED_TRACE (path);
        const auto result = project.create (path, language);
        EXPECT_TRUE (result.getErrorMessage().startsWith (reason)) << result.getErrorMessage();
        EXPECT_EQ (project.name, "MyEffect");
    }

    EXPECT_THAT (namesIn (test::home()), UnorderedElementsAreArray (before));
    EXPECT_TRUE (project.create (longest, Mode::cpp));
}

TEST (Template, SavesWhatItCanAndMakesNoEmptyFiles)
{
    // Only the .k file exists. The empty documents for Hall.cpp and Hall.h must not turn into
    // files.
    test::writeSource ("own/Hall.k", "old");
    Project project (effect, "own/Hall");
    ASSERT_TRUE (project.save());
    EXPECT_THAT (namesIn (project.folder), ElementsAre ("Hall.k"));

    // A folder in the place of the file makes this one write fail while its neighbours can still
    // succeed.
    project.folder.getChildFile ("Hall.cpp").createDirectory();
    project.sources[0].document.replaceAllContent ("blocked");
    project.sources[2].document.replaceAllContent ("new");
    project.background.document.loadText ("a dropped picture", true);
    // The reload comes before the save on purpose: all three unsaved texts have to survive it.
    project.reload();

    // Hall.cpp comes first and fails, yet the files after it are still written and the project
    // still counts as unsaved.
    EXPECT_EQ (project.save().getErrorMessage(), "Could not save Hall.cpp: Is a directory.");
    EXPECT_TRUE (project.hasUnsavedChanges());
    EXPECT_EQ (project.folder.getChildFile ("Hall.k").loadFileAsString(), "new");
    EXPECT_EQ (project.folder.getChildFile ("Background").loadFileAsString(), "a dropped picture");
}

} // namespace ateliq::Code
