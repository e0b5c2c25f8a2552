/*
 * Measures what the window's tabs and the graph view cost. playNoise() feeds the processor from a
 * thread of its own while the calling thread runs the message loop, so that one run gives both the
 * audio thread's cost and the load of the process. The analysers are measured without a window
 * first, and those figures serve as the baseline for each tab. The graph needs no sound: a record
 * is filled with points, and the view's redrawing of it is timed.
 */
#include "Figures.h"

#include "support/AllocationCounter.h"
#include "support/Blocks.h"
#include "support/Pixels.h"
#include "support/TestPlugins.h"
#include "window/PluginAudioProcessorEditor.h"
#include "workbench/graph/Graph.h"

#include <chrono>
#include <thread>

namespace ateliq
{
namespace
{

constexpr int sampleRate = 48000, blockSize = 256;
// Whole microseconds: 256,000,000 / 48,000 is cut to 5333. The product still fits an int, which a
// block of 2148 frames or more would overflow.
constexpr std::chrono::microseconds blockDuration (1000000 * blockSize / sampleRate);

/// What the audio thread has spent on a block.
struct Cost
{
    double percentOfBlock = 0;
    double allocations = 0;
};

/// Calls the processor in real time for as long as `listen` takes. Noise is the most work to draw.
Cost playNoise (PluginAudioProcessor& processor, float level, const std::function<void()>& listen)
{
    // Written by the audio thread and read here only after it has been joined, so they need no
    // lock. They are declared before the thread because they must outlive it.
    std::vector<double> times;
    size_t allocations = 0;

    std::jthread audioThread (
        [&] (std::stop_token token)
        {
            juce::AudioBuffer<float> block (2, blockSize);
            juce::MidiBuffer midi;
            juce::Random random (1);

            // The next time is reckoned from the last due time and not from the end of the work,
            // so that delays do not add up. A late block is followed by the next without a pause.
            for (auto due = std::chrono::steady_clock::now(); ! token.stop_requested(); due += blockDuration)
            {
                std::this_thread::sleep_until (due);

                for (int i = 0; i < blockSize; ++i)
                    for (const auto channel : { 0, 1 })
                        block.setSample (channel, i, level * (2 * random.nextFloat() - 1));

                times.push_back (bench::milliseconds (
                    [&]
                    {
                        // Lives just around processBlock, so that the growth of `times` is not
                        // counted.
                        const test::AllocationCounter counter;
                        processor.processBlock (block, midi);
                        allocations += counter.count();
                    }));
            }
        });

    listen();
    // Assigning an empty jthread asks the running one to stop and joins it. From here on the
    // results are complete.
    audioThread = {};

    std::sort (times.begin(), times.end());
    // The median is in milliseconds and the block in microseconds, hence the 1000: 0.02 ms of 5333
    // µs is 0.375 %. `listen` has to last long enough for at least one block.
    return { 100 * times[times.size() / 2] * 1000 / blockDuration.count(), static_cast<double> (allocations) };
}

} // namespace

// The mini plugin is a gain with a debug signal, so that nearly all that is measured is ours.
ATELIQ_BENCHMARK (analysers)
{
    constexpr int seconds = 3;
    constexpr auto rest = "the rest of the process";

    test::installPlugin ("MyEffect");
    PluginAudioProcessor processor (IPlugin::Type::effect);
    test::prepare (processor, sampleRate, blockSize);

    double load = 0;
    const auto measureLoad = [&] { load = bench::percentOfOneCore (seconds); };

    const auto bareCost = playNoise (processor, 1, measureLoad);
    // Kept apart, because each measureLoad overwrites `load`.
    const auto bareLoad = load;

    PluginAudioProcessorEditor window (processor);
    window.addToDesktop (0);
    window.setVisible (true);
    // The figures of this run are dropped, which keeps the window's first seconds out of the
    // measurements.
    playNoise (processor, 1, measureLoad);
    window.setSize (640, 310);

    for (int tab = 0; tab < 3; ++tab)
    {
        const auto name = window.tabs.getTabNames()[tab].toStdString();
        window.tabs.setCurrentTabIndex (tab);

        const auto cost = playNoise (processor, 1, measureLoad);
        bench::report ({ name + ": a block of 256 frames, of its duration", cost.percentOfBlock, 0.5, "%", "no window",
                         bareCost.percentOfBlock });
        bench::report (
            { name + ": allocations on the audio thread", cost.allocations, 0, "", "no window", bareCost.allocations });
        // The load without a window is taken off: 14 % with it and 6 % before leave 8 % for the
        // window.
        bench::report (
            { name + ": the window with sound playing, of one core", load - bareLoad, 10, "%", rest, bareLoad });

        // The sonogram's history takes a few seconds to scroll out.
        playNoise (processor, 0, [] { bench::percentOfOneCore (5); });
        playNoise (processor, 0, measureLoad);
        bench::report ({ name + ": the window in silence, of one core", load - bareLoad, 2, "%", rest, bareLoad });
    }
}

ATELIQ_BENCHMARK (graph)
{
    using Point = brumo::Graph::Point;

    juce::Random random (1);

    // Each shape turns a point's index into a point. The sine takes about 6283 points for a
    // period, so 44,101 of them show seven. The random shapes share one generator, which must
    // outlive them.
    const std::pair<std::string, std::function<Point (double)>> shapes[] {
        { "a sine",
          [] (double i) {
              return Point { i, std::sin (i / 1000) };
          } },
        { "noise",
          [&] (double i) {
              return Point { i, 2 * random.nextDouble() - 1 };
          } },
        { "a Lissajous figure",
          [] (double i) {
              return Point { std::sin (i / 100), std::sin (i / 77) };
          } },
        { "a scatter",
          [&] (double) {
              return Point { random.nextDouble(), random.nextDouble() };
          } },
    };

    const auto record = std::make_unique<brumo::Graph>();
    Code::Graph view;
    view.setSize (600, 450);

    const auto measureRedraw = [&] (int numPoints, const std::function<Point (double)>& shape)
    {
        // Emptied and refilled outside the measurement, so that only the view's work is timed.
        record->clear();

        for (int i = 0; i < numPoints; ++i)
            record->series[0].add (shape (i));

        return bench::medianMilliseconds (9,
                                          [&]
                                          {
                                              view.clear();
                                              view.update (*record);
                                              // Called directly, as the message loop would
                                              // otherwise deliver the update after the clock has
                                              // stopped.
                                              view.handleAsyncUpdate();
                                              test::picture (view);
                                          });
    };

    // Two points take the same path through the view, so the baseline shows the cost that does not
    // depend on their number.
    for (const auto& [name, shape] : shapes)
        bench::report ({ "Redrawing a graph of 44,101 points: " + name, measureRedraw (Code::Plot::maxPoints, shape),
                         50, "ms", "2 points", measureRedraw (2, shape) });
}

} // namespace ateliq
