/*
 * Runs effects under lldb in a process of their own while the test plays the host, and checks what
 * both sides see. A DebugRun takes the source of an effect; play starts the audio, stopsAt and
 * tickUntil wait for the debugger to get somewhere, and conversation holds the exchange with lldb
 * for the failure messages. Runs stop at the lines marked "break". While the effect cannot answer,
 * the host puts out its input unchanged. After a stop it uses the effect loaded in its own
 * process, unless that effect has crashed or hung.
 */
#include "toolchain/Debugger.h"

#include "platform/Files.h"
#include "platform/Utf8.h"
#include "support/AllocationCounter.h"
#include "support/DebugRun.h"
#include "support/Files.h"
#include "support/Malformed.h"
#include "support/Processes.h"
#include "support/ScopedVariable.h"
#include "support/ScratchHome.h"
#include "support/TestPlugins.h"
#include "toolchain/LldbCommandLine.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>

#include <unistd.h>

namespace ateliq::Code
{
namespace
{

using Debug::State;
using test::DebugRun;

// With the gain at 0.5 an input of 1 comes out as 0.5, while a bypassed effect gives 1, so the
// output tells which of the two is heard.
constexpr auto halver = R"(#include <brumo.h>
struct Probe : Effect
{
    Control gain = Knob ("Gain", 0, 1, 0.5);

    void process()
    {
        signal wet = in * gain; // break
        out = wet;
    }
};)";

bool noProcessIsLeft()
{
    // Processes end some time after the call that stops them, so the tests poll this with
    // waitUntil.
    return test::findProcesses().empty();
}

// Shared memory shows its names as files in /dev/shm. The process id in the pattern keeps out
// those of tests that run at the same time.
juce::Array<juce::File> sharedNames()
{
    return juce::File ("/dev/shm")
        .findChildFiles (juce::File::findFiles, false, "*BrumoDebug-" + juce::String (::getpid()) + "-*");
}

TEST (Debugger, RemoteOutputEqualsLocalOutputSampleForSample)
{
    DebugRun run (R"(#include <brumo.h>
struct Probe : Stereo::Effect
{
    Control depth = Knob ("Depth", 0, 1, 0.5);
    Control level = Meter ("Level");
    Phase phase;
    Stereo::signal past;

    Probe() { addPresets ({ { "Deep", { 0.9 } } }); }

    event onPreset (int)
    {
        print ("preset");
        graph.plot (0, 1, [] (double) { return 7.0; });
    }

    void process()
    {
        phase.advance (100);
        out = past = in * (sin (phase) * depth) + past * 0.5f;
        debug = phase;
        level = 0.25f;
    }
};)");

    juce::AudioBuffer<float> noise (2, 3000);
    juce::Random random (1);

    for (int i = 0; i < noise.getNumSamples(); ++i)
        for (int channel : { 0, 1 })
            noise.setSample (channel, i, random.nextFloat() - 0.5f);

    // Plays the noise twice: first with the depth as it stands, then after preset 0 has set it to
    // 0.9. The effect carries its phase and its past output along, so a lost or repeated sample
    // would also show in what follows.
    const auto perform = [&]
    {
        std::vector<float> samples;

        for (int part = 0; part < 2; ++part)
        {
            const auto output = run.process (noise);

            for (int channel : { 0, 1 })
                std::copy_n (output.getReadPointer (channel), output.getNumSamples(), std::back_inserter (samples));

            if (part == 0)
                run.processor.setCurrentProgram (0);
        }

        return samples;
    };

    ASSERT_TRUE (run.runsRemotely()) << run.conversation;
    const auto remote = perform();
    // The effect sets its meter in the other process, and the value has to come back to the host's
    // parameter.
    EXPECT_EQ (run.processor.getParameter (1, false), 0.25f);

    // The processor has fetched the debug signal of its own blocks, so here is one more.
    juce::AudioBuffer<float> block (3, 8);
    block.clear();

    const test::AllocationCounter allocations;
    run.processor.plugin->process (block.getArrayOfReadPointers(), block.getArrayOfWritePointers(), 8);
    // Hosts call process on the audio thread, where an allocation may block. The count is read
    // before the checks below can add to it.
    EXPECT_EQ (allocations.count(), 0u);

    const float* debugAudio = nullptr;
    brumo::Graph* graph = nullptr;
    brumo::Console* console = nullptr;
    ASSERT_EQ (run.processor.plugin->getDebugData (&debugAudio, &graph, &console), 8);
    // The input is silent here, so a value above 0 can only be the phase that the effect assigns
    // to debug.
    EXPECT_GT (debugAudio[7], 0);
    ASSERT_TRUE (graph != nullptr && console != nullptr);
    EXPECT_EQ (graph->series[0][0].y, 7);
    EXPECT_STREQ (console->text, "preset\n");

    ASSERT_TRUE (run.debugger->stop());
    ASSERT_TRUE (run.ends());
    // The preset left the depth at 0.9. It goes back to 0.5, where the remote pass began, or the
    // first half would differ.
    run.processor.setParameter (0, 0.5f);

    EXPECT_EQ (perform(), remote);
    EXPECT_THAT (run.conversation.toStdString(), testing::Not (testing::ContainsRegex ("Traceback|error")));
}

TEST (Debugger, StopsStepsResumesAndGivesTheAudioBack)
{
    // Everything that means something to lldb's command line.
    const test::ScopedVariable home ("HOME", test::home().getChildFile ("a\"b`1+1`$c\\d").getFullPathName());

    DebugRun run (halver);
    auto& debugger = *run.debugger;

    ASSERT_EQ (sharedNames().size(), 3);

    // Read and write for the owner and nothing for group or others, compared exactly.
    for (const auto& name : sharedNames())
        EXPECT_EQ (std::filesystem::status (name.getFullPathName().toStdString()).permissions(),
                   std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    run.play();
    ASSERT_TRUE (run.stopsAt ("wet = in")) << run.conversation;
    EXPECT_EQ (debugger.getStatus(), "Debugging paused.");
    // By the first stop the names are gone. Memory that is already mapped outlives its name, so
    // the audio can go on through it.
    EXPECT_TRUE (sharedNames().isEmpty());

    Location shown;
    EXPECT_TRUE (debugger.getLocation (shown));
    // Asking takes the location away: a second call for the same stop finds none.
    EXPECT_FALSE (debugger.getLocation (shown));

    // The host goes on meanwhile: it plays, saves its state under the callback lock, and moves a control.
    EXPECT_TRUE (run.plays (1));
    {
        const juce::ScopedLock lock (run.processor.getCallbackLock());
        juce::MemoryBlock saved;
        // Saving must not wait for the effect, which is stopped and cannot answer, or the lock
        // would stay held for as long as the user looks at the line.
        run.processor.getStateInformation (saved);
    }
    // Sent while the effect is stopped. The 0.25 played further down shows that it arrives once
    // the effect runs again.
    run.processor.setParameter (0, 0.25f);
    run.processor.onParameter (0, 0.25f);

    debugger.input ("next");
    ASSERT_TRUE (run.stopsAt ("out = wet")) << run.conversation;
    EXPECT_EQ (debugger.getStatus(), "Debugging paused.");

    // Into the next block, too.
    for (int sample = 0; sample < 20; ++sample)
    {
        // process runs once per sample, so a resume leads to the same line again, one sample
        // later.
        debugger.resume();
        ASSERT_TRUE (run.stopsAt ("wet = in")) << run.conversation;
        ASSERT_TRUE (debugger.has (State::paused));
    }

    // One of the user's own must not put our numbers out of step.
    debugger.input ("breakpoint set --name neverCalled");
    // Ours has number 1 and this one takes 2, so the breakpoint added below becomes 3. A count of
    // our own additions would take it for 2, and removing it would hit the wrong one.
    ASSERT_TRUE (run.tickUntil ([&] { return run.conversation.contains ("Breakpoint 2:"); }));

    const Breakpoint first { run.file, run.lineOf ("wet = in") }, second { run.file, run.lineOf ("out = wet") };
    debugger.removeBreakpoint (first);
    debugger.addBreakpoint (second);
    debugger.resume();
    ASSERT_TRUE (run.stopsAt ("out = wet")) << run.conversation;

    debugger.removeBreakpoint (second);
    debugger.resume();
    ASSERT_TRUE (run.plays (0.25f)) << run.conversation;
    EXPECT_EQ (debugger.getStatus(), "Debugging...");

    // Added while the effect is running, unlike the one before, and it has to take hold without a
    // resume.
    debugger.addBreakpoint (first);
    ASSERT_TRUE (run.stopsAt ("wet = in")) << run.conversation;

    EXPECT_TRUE (debugger.stop());
    // The effect in the host's own process takes over, with the gain at the same 0.25, before the
    // run is awaited to end.
    EXPECT_TRUE (run.plays (0.25f));
    EXPECT_TRUE (run.ends());
    EXPECT_FALSE (debugger.failed);
    run.debugger.reset();
    EXPECT_TRUE (test::waitUntil (noProcessIsLeft));
}

TEST (Debugger, StopsInTheConstructorAndAHandlerOfACppEffectAndStepsOut)
{
    // The level goes to the last sample of a block, so the output tells which statements have run:
    // 2 after the constructor, 3 after the handler.
    DebugRun run (R"(#include <miniplugin.h>
struct Probe : DSP::Effect
{
    DSP::Control gain = Knob ("Gain", 0, 1, 0.5);
    float level = 0;

    Probe()
    {
        level = 2; // break
    }

    void onControl (int, float value) override
    {
        if (value == 1)
            level = 3; // break
    }

    void process (const float* const*, float* const* outputs, int numSamples) override
    {
        outputs[0][numSamples - 1] = level;
    }
};
MINIPLUGIN_EFFECT (Probe))",
                  "Probe.cpp");

    run.play();
    ASSERT_TRUE (run.stopsAt ("level = 2")) << run.conversation;
    run.debugger->resume();
    ASSERT_TRUE (run.plays (2)) << run.conversation;

    run.processor.setParameter (0, 1);
    run.processor.onParameter (0, 1);
    ASSERT_TRUE (run.stopsAt ("level = 3")) << run.conversation;

    // Out of one function after another, until that never ends. lldb does not report such a step as running.
    run.debugger->input ("finish");

    // One finish is sent per stop. The flag tells that a stop has come in with its variables, and
    // it is cleared before the next command so that it cannot stand for an older stop. playsOn is
    // asked on every tick and ends the wait once 3 is heard.
    EXPECT_TRUE (run.tickUntil (
        [&, playsOn = run.audio->putsOut (3)]
        {
            if (run.debugger->has (State::variablesUpdated))
            {
                run.debugger->getState()->clear (State::variablesUpdated);
                run.debugger->input ("finish");
            }

            return playsOn();
        }))
        << run.conversation;
}

// The name becomes part of the test's name, where googletest takes only letters, digits and
// underscores. The statement replaces STATEMENT in the effect's process.
struct Crash
{
    const char* name;
    const char* statement;
};

struct DebuggerCrash : testing::TestWithParam<Crash>
{
};

TEST_P (DebuggerCrash, IsShownOnItsLineWithTheHostAlive)
{
    DebugRun run (juce::String (R"(#include <brumo.h>
#include <cstring>
struct Probe : Effect
{
    float* nowhere = nullptr;

    void process()
    {
        STATEMENT; // here
    }
};)")
                      .replace ("STATEMENT", GetParam().statement));

    run.play();
    ASSERT_TRUE (run.plays (1));
    // For strcpy and throw the innermost frame lies in a library. The line shown is still the one
    // in process that led there.
    ASSERT_TRUE (run.stopsAt ("// here")) << run.conversation;
    EXPECT_EQ (run.debugger->getStatus(), "Debugging exception.");
    EXPECT_TRUE (run.plays (1));

    // The same code is loaded in this process, and must not get to run.
    run.debugger.reset();
    // The input comes back unchanged: after a crash the host goes on bypassing, even without a
    // debugger, and does not fall back to its own copy.
    EXPECT_EQ (run.outputFor (0.5f), 0.5f);
}

INSTANTIATE_TEST_SUITE_P (, DebuggerCrash,
                          testing::Values (Crash { "NullPointer", "*nowhere = 1" },
                                           Crash { "InALibrary", "std::strcpy ((char*) nowhere, (char*) this)" },
                                           Crash { "Thrown", "throw 1" }),
                          [] (const auto& test) { return test.param.name; });

// The parameter is the name of the process to kill, either the debugger or the one that holds the
// effect.
struct DebuggerKilled : testing::TestWithParam<const char*>
{
};

TEST_P (DebuggerKilled, AtABreakpointEndsTheRunAndLeavesNothing)
{
    DebugRun run (halver);
    run.play();
    ASSERT_TRUE (run.stopsAt ("wet = in")) << run.conversation;

    const auto victims = test::findProcesses (GetParam());
    ASSERT_EQ (victims.size(), 1u);
    ::kill (victims.front(), SIGKILL);

    ASSERT_TRUE (run.ends()) << run.conversation;
    // Losing one of the processes is no crash of the effect, so the host returns to its own copy,
    // which halves the input.
    EXPECT_TRUE (run.plays (0.5f));
    run.debugger.reset();
    EXPECT_TRUE (test::waitUntil (noProcessIsLeft));
}

INSTANTIATE_TEST_SUITE_P (, DebuggerKilled, testing::Values ("lldb", "debug-host"));

// SIGKILL runs no destructors, so the processes that the child started have to notice by
// themselves that it is gone. Nobody would remove the names of its shared memory afterwards, so
// they must have vanished before. If they have not, the child returns without the signal and
// EXPECT_EXIT fails.
TEST (DebuggerDeathTest, DoesNotOutliveAHostThatIsKilled)
{
    const auto dieAtABreakpoint = []
    {
        DebugRun run (halver);
        run.play();

        if (run.stopsAt ("wet = in") && sharedNames().isEmpty())
            std::raise (SIGKILL);
    };

    EXPECT_EXIT (dieAtABreakpoint(), testing::KilledBySignal (SIGKILL), "");
    EXPECT_TRUE (test::waitUntil (noProcessIsLeft));
}

TEST (Debugger, AnEndlessLoopHoldsNeitherTheAudioNorStop)
{
    // volatile keeps the loop in the program, as the compiler has to read i again on each pass.
    DebugRun run (R"(#include <brumo.h>
struct Probe : Effect
{
    void process()
    {
        volatile int i = 0; // break
        while (i == 0) {}
    }
};)");

    run.play();
    ASSERT_TRUE (run.stopsAt ("// break")) << run.conversation;
    run.debugger->resume();
    ASSERT_TRUE (run.tickUntil ([&] { return run.debugger->has (State::timedOut); })) << run.conversation;
    EXPECT_TRUE (run.plays (1));

    run.debugger->stop();
    EXPECT_TRUE (run.ends());
    // A hang that is stopped counts as an exception, so the host keeps bypassing: its own copy
    // would hold the audio in the same loop.
    EXPECT_TRUE (run.debugger->has (State::exception));
    EXPECT_TRUE (run.plays (1));
    run.debugger.reset();
    EXPECT_TRUE (test::waitUntil (noProcessIsLeft));
}

TEST (Debugger, SaysInPlainWordsWhyItCannotStart)
{
    DebugRun run (halver);

    // Runs a new debugger until it gives up and returns its message. run is polled until it
    // returns true, and the message has to appear in the output as well.
    const auto failureOfARun = [&]
    {
        Debugger debugger (*run.project, { Mode::brumo, true }, &run);
        EXPECT_TRUE (test::waitUntil ([&] { return debugger.run(); }));
        EXPECT_TRUE (debugger.failed);
        EXPECT_TRUE (debugger.output.contains (debugger.getFailure()));
        return debugger.getFailure();
    };

    run.debugger.reset();
    {
        // Set for this block alone, so that the cases below get past the search for lldb and fail
        // later.
        const test::ScopedVariable path ("PATH", "/nowhere");
        EXPECT_EQ (failureOfARun(), "Cannot debug: lldb is not installed.");
    }

    test::installPlugin ("Probe", "createNothing");
    EXPECT_EQ (failureOfARun(), "Failed to create plugin.");

    // Text in place of a library fails when it is loaded, a step before the creation that fails
    // above.
    GetMiniPluginFolder().getChildFile ("Probe.dylib").replaceWithText ("rubbish");
    EXPECT_EQ (failureOfARun(), "Cannot debug: the plugin failed to load.");

    // The halver loaded at the start still plays, as the failed runs and the replaced library have
    // not touched it.
    EXPECT_EQ (run.outputFor (1), 0.5f);
    EXPECT_TRUE (sharedNames().isEmpty());
}

TEST (Debugger, FindsLldbPastALinkToAFolderWhoseNameIsNotUtf8)
{
    // Looked up before PATH changes, as the answer that the search must still give below.
    const auto installed = LldbCommandLine ({}, {}, "block").program;
    ASSERT_TRUE (installed.existsAsFile());

    const auto root = platform::toPath (test::home());
    std::filesystem::create_directory (root / "bin");
    // bin comes first, so the search meets the link before the real lldb and has to go on past it.
    const test::ScopedVariable searchPath (
        "PATH", (root / "bin").native() + ":" + installed.getParentDirectory().getFullPathName().toStdString());

    for (const auto& form : test::malformedForms)
    {
        SCOPED_TRACE (platform::escaped (form.bytes));
        const auto folder = root / ("lldb" + form.bytes);
        std::filesystem::create_directory (folder);
        // Written under a plain name and moved afterwards, since a juce::File holds its path as
        // text and cannot carry the malformed bytes.
        test::writeScript (test::home().getChildFile ("lldb"), "exit 0");
        std::filesystem::rename (root / "lldb", folder / "lldb");
        std::filesystem::create_symlink (folder / "lldb", root / "bin/lldb");

        EXPECT_EQ (LldbCommandLine ({}, {}, "block").program, installed);
        std::filesystem::remove (root / "bin/lldb");
    }
}

} // namespace
} // namespace ateliq::Code
