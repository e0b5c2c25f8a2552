/*
 * Registers the benchmarks, runs them and prints their figures as one table. ATELIQ_BENCHMARK
 * calls add() during static initialisation, main() runs what was registered, and each benchmark
 * hands its rows to report(). The table comes after the last benchmark.
 */
#include "Figures.h"

#include "support/ScratchHome.h"
#include "support/VirtualDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace ateliq::bench
{
namespace
{

// Filled while the benchmarks run. add() must not touch it, as other files may call that before
// this vector is constructed.
std::vector<Figure> figures;

void printTable()
{
    std::printf ("\n| %-64s | %14s | %14s | %-6s | %s\n", "Figure", "Measured", "Limit", "", "Baseline |");
    std::printf ("|---|--:|--:|---|---|\n");

    for (const auto& figure : figures)
    {
        const auto* unit = figure.unit.c_str();
        // A figure equal to its limit is met, so a limit of 0 can be kept.
        std::printf ("| %-64s | %11.4g %-2s | %11.4g %-2s | %-6s | %s: %.4g %s |\n", figure.what.c_str(),
                     figure.measured, unit, figure.limit, unit, figure.measured <= figure.limit ? "met" : "MISSED",
                     figure.baselineName.c_str(), figure.baseline, unit);
    }
}

} // namespace

void report (Figure figure)
{
    figures.push_back (std::move (figure));
}

double milliseconds (const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
}

double medianMilliseconds (int calls, const std::function<void()>& work)
{
    std::vector<double> times (static_cast<size_t> (calls));
    std::generate (times.begin(), times.end(), [&] { return milliseconds (work); });
    std::sort (times.begin(), times.end());
    // Needs at least one call. Of 9 times this is the fifth smallest; of an even number, the upper
    // of the middle two.
    return times[times.size() / 2];
}

double percentOfOneCore (int seconds)
{
    // On POSIX this counts all threads of the process, so the result can exceed 100. 0.3 s used in
    // 3 s is 10 %.
    const auto start = std::clock();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (seconds * 1000);
    return 100.0 * static_cast<double> (std::clock() - start) / CLOCKS_PER_SEC / seconds;
}

bool add (const char* name, void (*measure)())
{
    const auto runOnce = [measure] (benchmark::State& state)
    {
        const test::ScratchHome home;

        // Goes round once, because of Iterations (1). More rounds would report the same rows
        // again.
        while (state.KeepRunning())
            measure();
    };

    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the library's registry owns it.
    benchmark::RegisterBenchmark (name, runOnce)->Iterations (1)->Unit (benchmark::kSecond);
    // Gives the macro's static bool something to be initialised with, which is what makes the call
    // happen before main().
    return true;
}

} // namespace ateliq::bench

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    // Made before JUCE starts and destroyed after it shuts down, so that JUCE has a display
    // throughout.
    const ateliq::test::VirtualDisplay display;
    const juce::ScopedJuceInitialiser_GUI juce;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ateliq::bench::printTable();
}
