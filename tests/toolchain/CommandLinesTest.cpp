/*
 * Compares the compiler and linker arguments built for a project with the expected text. A Project
 * gives type, name and optimisation, the second argument the mode and whether this is a debug
 * build, and CommandLines turns both into argument lists. Paths are relative to the folder of the
 * project's source, so the way to the headers depends on where that folder really lies.
 */
#include "toolchain/CommandLines.h"

#include "support/ScratchHome.h"
#include "toolchain/ProjectsFolder.h"

#include <gmock/gmock.h>

namespace ateliq::Code
{
namespace
{

std::string joined (const juce::StringArray& arguments)
{
    // Joining hides where an argument ends: a path with a space looks like two. The test with such
    // a path compares the single argument instead.
    return arguments.joinIntoString (" ").toStdString();
}

} // namespace

using testing::HasSubstr;
using testing::StartsWith;

TEST (CommandLines, ForAnEffectInCpp)
{
    const CommandLines lines (Project (IPlugin::Type::effect), { Mode::cpp });
    const std::string options = " -std=c++17 -g -O0 -iquote . -I ../ -I ../include/ -fexceptions -fPIC -D_SYS_SIGNAL_H_"
                                " -D_SYS_WAIT_H_ -DDISABLE_C_HEADERS -DPLUGIN_NAME=MyEffect";

    EXPECT_EQ (joined (lines.compilePlugin()), "-c MyEffect.cpp" + options);
    EXPECT_EQ (joined (lines.compileIncludes()), "-c ../include/include.cpp -o ../include/include.o" + options);
    EXPECT_EQ (joined (lines.link()), "-g -Wl -shared -dll ../include/include.o MyEffect.o -o MyEffect.dylib");
}

TEST (CommandLines, ForADebugBuildOfADialectSynthInASubFolder)
{
    Project project (IPlugin::Type::synth, "tests/Organ");
    // This level becomes -Oz in a normal build and is left out of the debug build, which defines
    // _DEBUG.
    project.optimisation = 5;

    EXPECT_EQ (
        joined (CommandLines (project, { Mode::brumo, true }).compilePlugin()),
        "-c ../../include/BSynth.cpp -std=c++17 -g -fdiagnostics-show-template-tree -iquote . -I ../../"
        " -I ../../include/ -fPIC -D_SYS_SIGNAL_H_ -D_SYS_WAIT_H_ -DDISABLE_C_HEADERS -D_DEBUG -DPLUGIN_NAME=Organ");
    EXPECT_THAT (joined (CommandLines (project, { Mode::brumo }).compilePlugin()), HasSubstr (" -Oz "));
    EXPECT_THAT (joined (CommandLines (project, { Mode::cpp }).link()), HasSubstr (" Organ.o OrganNote.o -o "));
}

TEST (CommandLines, AFileNameNeverBecomesAnOption)
{
    // Given bare, -o.cpp would be read as an output option and @options.cpp as a file of further
    // arguments. The leading ./ makes plain paths of them.
    for (const std::string name : { "-o", "@options" })
        EXPECT_THAT (joined (CommandLines (Project (IPlugin::Type::effect, name), { Mode::cpp }).compilePlugin()),
                     StartsWith ("-c ./" + name + ".cpp "));
}

TEST (CommandLines, TheWayToTheHeadersStartsWhereALinkedFolderReallyIs)
{
    const auto elsewhere = test::home().getChildFile ("elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory()
                 && elsewhere.createSymbolicLink (GetSourceFolder().getChildFile ("linked"), false));

    // The system resolves .. from the real folder, here elsewhere in the home folder. Counting
    // from src/linked would give ../../include, which from there leads out of the home folder.
    EXPECT_EQ (CommandLines (Project (IPlugin::Type::effect, "linked/Echo"), {}).compilePlugin()[1],
               "../Documents/Brumo Projects/include/BEffect.cpp");
}

} // namespace ateliq::Code
