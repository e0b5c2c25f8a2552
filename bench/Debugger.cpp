/*
 * Times the debugger on two paths: a block of audio that passes through the debug host, and the
 * way from a breakpoint to its variables on screen. Each stage that a figure depends on goes
 * through require(), which throws, so that no time is reported for a run that stalled. Both
 * benchmarks take their baseline from the same session as the figure itself.
 */
#include "Figures.h"

#include "support/AudioThread.h"
#include "support/DebugRun.h"
#include "support/PanelHost.h"

#include <stdexcept>

namespace ateliq::bench
{
namespace
{

void require (bool hasWorked)
{
    if (! hasWorked)
        throw std::runtime_error ("The debugger did not get as far as it should.");
}

ATELIQ_BENCHMARK (debugRoundTrip)
{
    constexpr int blockSize = 256;
    constexpr double blockMilliseconds = 1000.0 * blockSize / test::BuildHost::sampleRate;

    test::DebugRun run ("#include <brumo.h>\nstruct Probe : Effect { void process() { out = in * 0.5f; } };");
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;

    // At the pace of a real host, so that the debug host has gone to sleep each time and has to be woken.
    const auto percentOfABlock = [&]
    {
        std::vector<double> times (400);

        for (auto& time : times)
        {
            // Sleeps for whole milliseconds, outside the measured time: a block of 5.33 ms, as at
            // 48 kHz, is cut to 5.
            juce::Thread::sleep (static_cast<int> (blockMilliseconds));
            time = milliseconds ([&] { run.processor.processBlock (block, midi); });
        }

        // The median as a share of the block: 0.16 ms out of 5.33 is 3 %.
        std::sort (times.begin(), times.end());
        return 100 * times[times.size() / 2] / blockMilliseconds;
    };

    // Checked first, as otherwise the figure could come from a build in our own process. The
    // remote time has to be taken before the debugger is reset; the same lambda then measures the
    // local build.
    require (run.runsRemotely());
    const auto remote = percentOfABlock();
    run.debugger.reset();

    report ({ "A block of 256 frames through the debug host, median", remote, 5, "% of its time",
              "the same build in our process", percentOfABlock() });
}

ATELIQ_BENCHMARK (breakpointToVariables)
{
    UpdateProjectFolder();

    // Its effect has two seconds of samples among its members.
    test::PanelHost host;
    require (host.panel.load ("Echo"));
    host.panel.addToDesktop (0);

    auto& editor = host.getEditor();
    const auto lines = juce::StringArray::fromLines (editor.source.document.getAllContent());
    const auto isLast = [] (const juce::String& line) { return line.contains ("out = "); };
    editor.toggleBreakpoint (static_cast<int> (std::find_if (lines.begin(), lines.end(), isLast) - lines.begin()) + 1);

    host.panel.debug();
    // No audio runs until the console has named the breakpoint, so the first block cannot get
    // ahead of it.
    require (test::waitUntil ([&] { return host.panel.getConsole().output.getText().contains ("Breakpoint 1:"); }));

    // The first stop of a run is the slowest, and the first block hits it at once.
    std::optional<test::AudioThread> audio;

    const auto time = milliseconds (
        [&]
        {
            // Constructed inside the measurement, so that the clock starts with the audio. The
            // optional keeps the thread running after it, for the step below.
            audio.emplace (host.processor);
            require (test::waitUntil (
                [&] { return editor.getVariables().getText (1, Code::VariablesComponent::Name).isNotEmpty(); }));
            // Paints at once what would otherwise wait for the message loop, so that the time
            // includes the drawing.
            host.panel.getPeer()->performAnyPendingRepaintsNow();
        });

    const auto& conversation = host.panel.getConsole().output;
    host.panel.getConsole().input.onCommand ("next");
    const auto step = milliseconds (
        [&] { require (test::waitUntil ([&] { return conversation.getText().contains ("step over"); })); });

    report (
        { "From a breakpoint to its variables on screen", time, 500, "ms", "a step's report in the console", step });
}

} // namespace
} // namespace ateliq::bench
