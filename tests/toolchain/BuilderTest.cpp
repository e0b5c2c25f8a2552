/*
 * Builds small projects, in the dialect and in C++, with the real compiler, and checks the status
 * texts, the output, the files left behind and the sound that the host plays. The fixture keeps a
 * project and a host in a scratch home, and puts a folder of its own on the search path, where a
 * script can wrap clang++ to fail or to stall at a chosen step. Some tests let the host carry a
 * build to its end, while others call Builder::run() tick by tick to watch a build or to abandon
 * it halfway. The flag Builder::refreshIncludes is shared by all builders, and tests set it to
 * make the includes due again.
 */
#include "toolchain/Builder.h"

#include "platform/Files.h"
#include "platform/Process.h"
#include "support/BuildHost.h"
#include "support/Files.h"
#include "support/FullDisk.h"
#include "support/Malformed.h"
#include "support/ScopedVariable.h"
#include "support/ScratchHome.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

namespace ateliq::Code
{
namespace
{

using test::namesIn;
using testing::ElementsAre;

/// A dialect effect with the given controls, which multiplies its input by `factor`.
juce::String effect (const juce::String& name, const juce::String& factor, const juce::String& controls = {})
{
    // With "Level" and "0.5f", the body becomes "out = in * 0.5f;". The controls land ahead of it
    // as members, so the factor may be an expression of them, such as "a * b".
    return "#include <brumo.h>\nstruct " + name + " : Effect\n{\n" + controls + "\nvoid process() { out = in * "
           + factor + "; }\n};\n";
}

/// Each different status that a builder shows on its way.
std::vector<juce::String> statusesOf (Builder& builder)
{
    // Taken before the first tick, because the loop below records a status only after a change of
    // step.
    std::vector<juce::String> statuses { builder.getStatus() };

    // The condition does the work here: each time it is asked, the builder advances by one tick,
    // and messages are delivered in between.
    EXPECT_TRUE (test::waitUntil (
        [&]
        {
            const auto step = builder.current;
            const auto finished = builder.run();

            // Steps are compared rather than texts, so two steps in a row that both say "Compiling
            // plugin..." are both listed. A change that comes with the finishing tick is left out.
            if (builder.current != step && ! finished)
                statuses.push_back (builder.getStatus());

            return finished;
        }));

    return statuses;
}

} // namespace

struct BuilderTest : testing::Test
{
    BuilderTest() { source.replaceAllContent (effect ("Level", "0.5f")); }

    /// Runs some lines of shell ahead of each run of the compiler.
    void beforeCompiler (const juce::String& lines)
    {
        // The lines can look at the arguments in "$*" and exit early. Otherwise exec puts the
        // compiler in the place of the shell, so the builder sees the compiler's own exit status
        // and signals.
        test::writeScript (programs.getChildFile ("clang++"), lines + "\nexec " + compiler + " \"$@\"");
    }

    // Members are initialised in this order, so the compiler's full path is found before the
    // search path changes. A wrapper that ran a plain "clang++" would find itself again.
    const juce::String compiler = platform::findProgram ("clang++").value().string();
    const juce::File programs = test::home().getChildFile ("bin");
    const test::ScopedVariable searchPath { "PATH", test::searchPathFrom (programs) };

    test::BuildHost host;
    Project project { IPlugin::Type::effect, "own folder/Level" };
    // Refers into the project, which therefore has to be declared first. Text put here is like
    // typed text that is not yet saved; saving it is one of the steps of a build.
    CodeDocument& source = project.sources[2].document;
    // The library takes only the last part of "own folder/Level", which is why projects in
    // different folders can clash.
    const juce::File installed = GetMiniPluginFolder().getChildFile ("Level.dylib");
};

TEST_F (BuilderTest, TakesWhatWasTypedThroughEveryStepToTheOutput)
{
    const auto hostsFolder = juce::File::getCurrentWorkingDirectory();
    Builder builder (project, {}, &host);

    EXPECT_THAT (statusesOf (builder),
                 ElementsAre ("Initialising...", "Saving project...", "Compiling plugin...", "Compiling includes...",
                              "Linking plugin...", "Cleaning build files...", "Reloading plugin...",
                              "Build successful."));
    EXPECT_EQ (builder.getStatus(), "Build successful.");
    EXPECT_EQ (builder.output, "");
    // An input of 1 times the fixture's factor 0.5.
    EXPECT_EQ (host.outputFor (1), 0.5f);

    EXPECT_TRUE (installed.existsAsFile());
    EXPECT_EQ (project.folder.getNumberOfChildFiles (juce::File::findFiles), 1) << "only the source is to stay";
    // The working folder belongs to the whole process, so a build that changed it would change it
    // for the host too.
    EXPECT_EQ (juce::File::getCurrentWorkingDirectory(), hostsFolder);
}

TEST_F (BuilderTest, BuildsASynthForDebuggingWithoutAHost)
{
    Project synth (IPlugin::Type::synth);
    ASSERT_TRUE (synth.create ("Organ", Mode::cpp));
    synth.load ("Organ");
    Builder builder (synth, { Mode::cpp, true }, nullptr);

    // Debugging adds a second step with the text "Compiling plugin...". No closing status is
    // listed, as without a host the build finishes in the same tick that leaves "Reloading
    // plugin...".
    EXPECT_THAT (statusesOf (builder), ElementsAre ("Initialising...", "Saving project...", "Compiling plugin...",
                                                    "Compiling plugin...", "Compiling includes...", "Linking plugin...",
                                                    "Cleaning build files...", "Reloading plugin..."));
    EXPECT_FALSE (builder.failed) << builder.output;
    EXPECT_TRUE (installed.getSiblingFile ("Organ.dylib").existsAsFile());
    EXPECT_EQ (synth.folder.getNumberOfChildFiles (juce::File::findFiles, "*.o"), 0);
}

TEST_F (BuilderTest, TheUsersValuesOutliveARebuildUnlessTheirControlHasChanged)
{
    source.replaceAllContent (
        effect ("Level", "a * b", R"(Control a = Knob ("A", 0, 1, 1), b = Knob ("B", 0, 1, 1);)"));
    ASSERT_TRUE (host.build (project));
    host.processor.setParameter (0, 0.5f);
    host.processor.setParameter (1, 0.25f);

    source.replaceAllContent (
        effect ("Level", "a * b", R"(Control a = Knob ("A", 0, 2, 1), b = Knob ("C", 0, 1, 1);)"));
    ASSERT_TRUE (host.build (project));
    // "A" keeps its value 0.5 although its range has doubled, and "C" starts at 1, so 1 * 0.5 * 1
    // = 0.5. Keeping the knob's relative position would give 1, and handing the 0.25 of "B" to "C"
    // would give 0.125.
    EXPECT_EQ (host.outputFor (1), 0.5f);
}

TEST_F (BuilderTest, AFailedStepSaysWhyAndLeavesTheOldBuildPlaying)
{
    ASSERT_TRUE (host.build (project));
    const auto library = installed.getFileIdentifier();

    // The sound shows that the host still plays the first build, and the file identifier that the
    // installed library was not replaced by a new file.
    const auto expectFailure = [&] (const test::BuildOutcome& outcome, const char* status, const char* reason)
    {
        EXPECT_EQ (outcome.status, status);
        EXPECT_TRUE (outcome.output.contains (juce::String::fromUTF8 (reason))) << outcome;
        EXPECT_EQ (host.outputFor (1), 0.5f) << status;
        EXPECT_EQ (installed.getFileIdentifier(), library) << status;
    };

    // The same bad source serves twice: on the full disk the build ends before the compiler sees
    // it, and with room on the disk it gets as far as the compiler's complaint.
    source.replaceAllContent (effect ("Level", juce::String::fromUTF8 ("zoë")));
    expectFailure (test::onFullDisk ([&] { return host.build (project); }), "Saving project... failed.",
                   ": error: Could not save Level.k: ");
    expectFailure (host.build (project), "Compiling plugin... failed.", ": error: use of undeclared identifier 'zoë'");

    source.replaceAllContent (effect ("Level", "0.25f"));
    // Only the linking call has "-shared" among its arguments, so compiling still works. The
    // output stops without a line break, and the expected text begins with one, since the
    // builder's message has to start on a line of its own.
    beforeCompiler ("case $* in *-shared*) printf 'half a line'; kill -SEGV $$;; esac");
    expectFailure (host.build (project), "Linking plugin... failed.",
                   "\nLevel: error: clang++ was killed by the signal SIGSEGV.\n");

    {
        // The braces end this override before the next wrapper is needed.
        const test::ScopedVariable nowhere ("PATH", "/nowhere");
        expectFailure (host.build (project), "Compiling plugin... failed.",
                       "\"clang++\" was not found. Is it installed");
    }

    // The linker claims success but writes no library, so the failure shows only when there is
    // nothing to install.
    beforeCompiler ("case $* in *-shared*) exit 0;; esac");
    expectFailure (host.build (project), "Reloading plugin... failed.", ": error: Could not install ");
    // The whole list is compared, so none of the earlier failures may have raised a warning in the
    // host.
    EXPECT_EQ (host.warnings.joinIntoString ("|"), "ERROR: Can't copy file");
}

TEST_F (BuilderTest, AnEffectThatCannotBeMadeFailsTheBuildAndStaysInstalledToBeTriedAgain)
{
    // The exception comes from the constructor, so the code compiles and links, and fails only
    // when the host creates the effect.
    const auto throwing = [] (const char* statement)
    {
        return "#include <brumo.h>\n#include <stdexcept>\nstruct Level : Effect\n{\nLevel() { "
               + juce::String (statement) + "; }\nvoid process() { out = in; }\n};\n";
    };

    // A thrown int carries no text, while the message of a standard exception is added in
    // brackets. The last case calls a function that is declared but never defined: a shared
    // library may be linked that way, and the loader then reports the mangled name of missing().
    const struct
    {
        juce::String source;
        bool debug;
        juce::String reason;
    } cases[] { { throwing ("throw 1"), false, "Level: error: Failed to create plugin.\n" },
                { throwing ("throw std::runtime_error (\"no input\")"), false,
                  "Level: error: Failed to create plugin. (no input)\n" },
                { throwing ("throw 1"), true, "Level: error: Failed to create plugin.\n" },
                { "__attribute__ ((visibility (\"default\"))) float missing();\n" + effect ("Level", "missing()"),
                  false, "Level.dylib: undefined symbol: _Z7missingv)\n" } };

    for (const auto& each : cases)
    {
        SCOPED_TRACE (each.source);
        source.replaceAllContent (each.source);
        const auto outcome = host.build (project, { Mode::brumo, each.debug });

        EXPECT_EQ (outcome.status, "Reloading plugin... failed.");
        EXPECT_TRUE (outcome.output.endsWith (each.reason)) << outcome;
        EXPECT_FALSE (host.isPluginLoaded());
        EXPECT_TRUE (installed.existsAsFile());
    }
}

TEST_F (BuilderTest, AProjectThatSharesItsNameWithAnotherIsNotInstalledOverIt)
{
    // The other project is built first and so owns Level.dylib, with a factor of 0.25 that tells
    // it from the 0.5 of the fixture's project.
    test::writeSource ("other folder/Level.k", effect ("Level", "0.25f"));
    ASSERT_TRUE (host.build ("other folder/Level"));
    const auto library = installed.getFileIdentifier();

    const auto outcome = host.build (project);
    EXPECT_EQ (outcome.status, "Reloading plugin... failed.");
    EXPECT_TRUE (outcome.output.endsWith ("Level: error: The project other folder/Level has this name too, and both "
                                          "would be installed as Level.dylib. Please rename one of them.\n"))
        << outcome;
    EXPECT_EQ (host.outputFor (1), 0.25f);
    EXPECT_EQ (installed.getFileIdentifier(), library);
    EXPECT_EQ (project.folder.getNumberOfChildFiles (juce::File::findFiles), 1) << "only the source is to stay";

    // Being installed first makes no difference: the other project's build now complains about
    // this one in turn.
    EXPECT_TRUE (host.build ("other folder/Level").output.contains ("The project own folder/Level has this name"));
}

TEST_F (BuilderTest, AProjectNamedAfterACHeaderFailsItsOwnBuildAndBreaksNoOther)
{
    test::writeSource ("stdio.h",
                       "#pragma once\n#include <miniplugin.h>\nclass stdio : public DSP::Effect\n{\n"
                       "public:\n    void process (const float* const*, float* const*, int) override {}\n};\n");
    test::writeSource ("stdio.cpp", "#include \"stdio.h\"\n\nMINIPLUGIN_EFFECT (stdio)\n");
    // The project's own build fails before it reaches the includes, so they are still due when
    // "Filter" is built, with the misleading stdio.h in the same folder.
    Builder::refreshIncludes = true;

    const auto own = host.build ("stdio", { Mode::cpp });
    EXPECT_EQ (own.status, "Compiling plugin... failed.");
    EXPECT_TRUE (own.output.endsWith ("stdio: error: \"stdio\" is also the name of the C library's header stdio.h, "
                                      "and the project's header would be taken for that one. "
                                      "Please choose another name.\n"))
        << own;

    for (const auto& [beside, language] : { std::pair ("Filter", Mode::brumo), std::pair ("Compressor", Mode::cpp) })
    {
        const auto outcome = host.build (beside, { language });
        EXPECT_TRUE (outcome) << outcome;
    }
}

TEST_F (BuilderTest, ABuildRemovesTheObjectFilesThatItMadeAndNoOthersHoweverItEnds)
{
    // The user's own, in a folder that the projects folder links to.
    const auto elsewhere = test::home().getChildFile ("elsewhere");
    test::writeText (elsewhere.getChildFile ("BEffect.o"), "mine");
    test::writeText (elsewhere.getChildFile ("BSynth.o"), "mine");
    // The project "Out/Wah" is reached through this link, so its sources and object files lie in
    // the same folder as the user's files.
    ASSERT_TRUE (elsewhere.createSymbolicLink (GetSourceFolder().getChildFile ("Out"), false));

    Project wah (IPlugin::Type::effect);
    ASSERT_TRUE (wah.create ("Out/Wah", Mode::cpp));
    wah.load ("Out/Wah");
    const std::vector<juce::String> sourcesAndTheUsersFiles { "BEffect.o", "BSynth.o", "Wah.cpp", "Wah.h" };

    EXPECT_TRUE (host.build (wah, { Mode::cpp }));
    EXPECT_EQ (namesIn (elsewhere), sourcesAndTheUsersFiles);

    // The first build has already compiled the includes, so without this the step would be skipped
    // and the wrapper's failure never met.
    Builder::refreshIncludes = true;
    beforeCompiler ("case $* in *include.cpp*) exit 1;; esac");
    EXPECT_EQ (host.build (wah, { Mode::cpp }).status, "Compiling includes... failed.");
    EXPECT_EQ (namesIn (elsewhere), sourcesAndTheUsersFiles);

    // The compiler stalls at the includes, by which time the project's own object file has been
    // made.
    beforeCompiler ("case $* in *include.cpp*) exec sleep 600;; esac");
    {
        Builder abandoned (wah, { Mode::cpp }, &host);
        // Also stops when the build ends early, so that the next assertion reports it at once
        // instead of the wait running to its limit.
        ASSERT_TRUE (
            test::waitUntil ([&] { return abandoned.run() || abandoned.description() == "Compiling includes..."; }));
        ASSERT_TRUE (abandoned.isBusy()) << abandoned.output;
        // Shows that there is something to remove; without it, the check after the braces could
        // pass for a build that had made nothing.
        EXPECT_TRUE (elsewhere.getChildFile ("Wah.o").existsAsFile());
    }
    EXPECT_EQ (namesIn (elsewhere), sourcesAndTheUsersFiles);
}

TEST_F (BuilderTest, AProjectWithTheLongestNameThatIsTakenBuildsAndLoads)
{
    // The name has 1 + 232 = 233 characters, and 239 with ".dylib", where Linux file systems
    // commonly allow 255 bytes.
    const auto name = "A" + juce::String::repeatedString ("a", 232);
    Project longest (IPlugin::Type::effect);
    ASSERT_TRUE (longest.create (name, Mode::cpp));
    longest.load (name);

    const auto outcome = host.build (longest, { Mode::cpp });
    EXPECT_TRUE (outcome) << outcome;
    EXPECT_TRUE (host.isPluginLoaded());
}

TEST_F (BuilderTest, SaysSoWhenTheOldLibraryWillNotGo)
{
    // A folder takes the place of the old library, so the attempt to delete that fails.
    installed.createDirectory();
    EXPECT_EQ (host.build (project).status, "Reloading plugin... failed.");
    EXPECT_EQ (host.warnings.joinIntoString ("|"), "ERROR: Can't delete old plugin");
}

TEST_F (BuilderTest, TheIncludesAreCompiledUntilThatHasWorkedAndThenOnlyWhenMissing)
{
    const auto object = GetProjectFolder().getChildFile ("include/include.o");
    // This text is no object file, so a build that linked it instead of compiling the includes
    // could not succeed.
    ASSERT_TRUE (object.replaceWithText ("left by an older version"));
    Builder::refreshIncludes = true;

    const auto refuseIncludes = "case $* in *include.cpp*) exit 1;; esac";
    beforeCompiler (refuseIncludes);
    EXPECT_EQ (host.build (project).status, "Compiling includes... failed.");

    beforeCompiler ("");
    // The failed attempt must not have settled the matter: this build works only if it compiles
    // the includes again.
    EXPECT_TRUE (host.build (project));

    beforeCompiler (refuseIncludes);
    // The wrapper would fail an attempt to compile the includes, so success means that there was
    // none.
    EXPECT_TRUE (host.build (project));

    object.deleteFile();
    EXPECT_EQ (host.build (project).status, "Compiling includes... failed.");
}

TEST_F (BuilderTest, InstancesThatBuildAtOnceEachGetTheirOwnCode)
{
    struct Instance
    {
        // The number gives both the name and the factor: "Times3" multiplies by 3, so a mix-up
        // between instances can be heard.
        explicit Instance (int number) : project (IPlugin::Type::effect, "Times" + juce::String (number))
        {
            project.sources[2].document.replaceAllContent (effect (project.name, juce::String (number)));
        }

        test::BuildHost host;
        Project project;
        // Declared last because it is given the host and the project, which have to exist before
        // it and outlive it.
        Builder builder { project, {}, &host };
    };

    // The elements are constructed in place, without a move, so what each builder was given stays
    // where it is.
    std::array<Instance, 4> instances { Instance (1), Instance (2), Instance (3), Instance (4) };

    ASSERT_TRUE (test::waitUntil (
        [&]
        {
            // Counting calls run() on all four in every round, so the builds overlap. A check that
            // stopped at the first unfinished one would run them more or less in turn.
            return std::count_if (instances.begin(), instances.end(), [] (auto& each) { return each.builder.run(); })
                   == std::ssize (instances);
        }));

    // For "Times3", 0.125 becomes 0.375. These products are exact in binary, so they can be
    // compared for equality.
    for (size_t i = 0; i < instances.size(); ++i)
        EXPECT_EQ (instances[i].host.outputFor (0.125f), 0.125f * float (i + 1)) << instances[i].builder.output;
}

TEST_F (BuilderTest, ATickNeverWaitsAndAnAbandonedBuildLeavesNothingBehind)
{
    // The compiler waits for ever to open this header, with its object file begun.
    const auto pipe = GetSourceFolder().getChildFile ("stuck.h");
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    const auto filesInFolder = [&] { return project.folder.getNumberOfChildFiles (juce::File::findFiles); };
    // The warning appears in the output before the compiler opens the pipe, which tells the test
    // how far it has come.
    source.replaceAllContent ("#warning started\n#include \"../stuck.h\"\n");

    auto stuck = std::make_unique<Builder> (project, BuildMode(), &host);
    ASSERT_TRUE (test::waitUntil ([&] { return stuck->run() || stuck->output.contains ("started"); }));
    EXPECT_TRUE (stuck->isBusy());

    Builder next (project, {}, &host);
    // The stuck build comes first, so the second one stays at its first step, and its tick returns
    // instead of blocking.
    EXPECT_FALSE (next.run());
    EXPECT_EQ (next.getStatus(), "Initialising...");

    // The source and the object file that the compiler has begun.
    EXPECT_EQ (filesInFolder(), 2);

    // Those of another program, which cannot be named to be removed. They do not keep the others from going.
    std::vector<std::filesystem::path> strays;

    // The names are put together as bytes in a standard path and end like a compiler's temporary
    // object file.
    for (const auto& form : test::malformedForms)
        std::ofstream (strays.emplace_back (platform::toPath (project.folder)
                                            / (form.bytes + test::longTail + "-0a1b2c3d.o.tmp")));

    // Abandons the build while its compiler is still stuck, which has to remove the unfinished
    // object file.
    stuck.reset();

    // remove() returns true only for a file that was there, so this also shows that the builder
    // left the strays alone.
    for (const auto& stray : strays)
        EXPECT_TRUE (std::filesystem::remove (stray));

    EXPECT_EQ (filesInFolder(), 1);

    source.replaceAllContent (effect ("Level", "1"));
    // Saved by hand, because load() then brings another project into the same object while the
    // second build is still waiting.
    ASSERT_TRUE (project.save());
    project.load ("MyEffect");
    EXPECT_TRUE (test::finish (next));
    EXPECT_TRUE (installed.existsAsFile()) << "the build went on with the project that was opened meanwhile";
}

} // namespace ateliq::Code
