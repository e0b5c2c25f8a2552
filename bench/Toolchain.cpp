/*
 * Times a build from its first tick to the first block of new sound, and a refresh of the project
 * list. A TimedBuild does its whole work in its constructor: the timer drives the builder while
 * the constructor waits, and the results are then read from its two public fields. runBare() gives
 * the baseline by running the same compile and link commands without the builder.
 */
#include "Figures.h"

#include "support/BuildHost.h"
#include "toolchain/Discovery.h"

#include <algorithm>

namespace ateliq
{
namespace
{

// The builder advances only on a tick, so a finished step can wait up to this long for the next
// one.
constexpr int tickMilliseconds = 50;

/// Runs a build from a timer, as the window does, and plays a block every millisecond until the new code is heard.
class TimedBuild : private juce::Timer
{
public:
    TimedBuild (Code::Project& project, test::BuildHost& host, float newGain) : builder (project, {}, &host)
    {
        startTimer (tickMilliseconds);

        // Ends on a failure as well as on success, hence the second look at `failed`. An input of
        // 1 comes out as the gain itself, and whole numbers are exact in a float, so == will do.
        if (! test::waitUntil ([&] { return builder.failed || host.outputFor (1) == newGain; }) || builder.failed)
            throw std::runtime_error (builder.output.toStdString());

        // Counted from the first tick, which leaves out the timer's initial 50 ms.
        untilHeard = juce::Time::getMillisecondCounterHiRes() - firstTick;
    }

    double untilHeard = 0, longestTick = 0;

private:
    void timerCallback() override
    {
        // Set again on each tick that finds `current` negative, and before run(), so that the work
        // of the first tick is included.
        if (builder.current < 0)
            firstTick = juce::Time::getMillisecondCounterHiRes();

        const auto took = bench::milliseconds ([this] { builder.run(); });

        // The tick that leaves the builder idle is not counted, as it no longer runs beside the
        // compiler.
        if (builder.isBusy())
            longestTick = std::max (longestTick, took);
    }

    Code::Builder builder;
    double firstTick = 0;
};

void runBare (const Code::Project& project)
{
    const Code::CommandLines lines (project, {});

    // Reading all the output blocks until the process ends, so linking starts only when compiling
    // is done.
    for (const auto& arguments : { lines.compilePlugin(), lines.link() })
        Code::Builder::Tool (lines.compiler, arguments, ChildProcess::wantStdOut, { project.folder, {} })
            .readAllProcessOutput();
}

// Takes a copy, because it sorts. The list must not be empty.
double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

ATELIQ_BENCHMARK (buildToSound)
{
    test::BuildHost host;
    Code::Project project (IPlugin::Type::effect);
    auto& document = project.sources[2].document;
    const auto text = document.getAllContent();

    // The first build of a process compiles the shared includes too.
    host.build (project);

    std::vector<double> built, bare, longestTicks;

    for (int gain = 2; gain < 11; ++gain)
    {
        // Starts from the original text each time, since "in * gain" is gone once replaced. Each
        // round has a gain of its own, from 2 to 10, by which the new code is told from the last.
        document.replaceAllContent (text.replace ("in * gain", "in * " + juce::String (gain)));
        const TimedBuild build (project, host, static_cast<float> (gain));

        built.push_back (build.untilHeard);
        longestTicks.push_back (build.longestTick);
        bare.push_back (bench::milliseconds ([&] { runBare (project); }));
    }

    bench::report ({ "From a build's first tick to the new code's first block", median (built), median (bare) + 300,
                     "ms", "the same commands, bare", median (bare) });
    bench::report ({ "The builder's longest tick while the compiler runs", median (longestTicks), 10, "ms",
                     "waiting for the compiler", median (bare) });
}

ATELIQ_BENCHMARK (projectList)
{
    const auto example = GetSourceFolder().getChildFile ("Echo.k").loadFileAsString();
    const auto header = GetSourceFolder().getChildFile ("Compressor.h").loadFileAsString();
    juce::Array<juce::File> searched;
    juce::StringArray installed;

    for (int i = 0; i < 500; ++i)
    {
        // Spreads 500 projects over 25 folders, 20 in each. Even ones are a .cpp with a header,
        // odd ones a single .k: 27 becomes Folder2/Project27.k.
        const auto name = "Project" + juce::String (i);
        const auto path = "Folder" + juce::String (i % 25) + "/" + name;
        installed.add (name);

        if (i % 2 == 0)
            test::writeSource (path + ".cpp", "");

        searched.add (i % 2 == 0 ? test::writeSource (path + ".h", header) : test::writeSource (path + ".k", example));
    }

    const auto refresh = [&]
    {
        // Works on a copy, so that each call starts from the same unsorted names.
        auto list = installed;
        Code::getPluginList (list, IPlugin::Type::effect);
        list.sortNatural();
    };

    const auto read = [&]
    {
        // DoNotOptimize keeps the compiler from dropping a read whose result is not used.
        for (const auto& file : searched)
            benchmark::DoNotOptimize (file.loadFileAsString());
    };

    bench::report ({ "Refreshing the project list over 500 projects", bench::medianMilliseconds (9, refresh), 100, "ms",
                     "reading their files", bench::medianMilliseconds (9, read) });
}

} // namespace ateliq
