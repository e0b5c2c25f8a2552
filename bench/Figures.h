#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace ateliq::bench
{

/// One row of the table that the benchmarks print. The three numbers are in `unit`.
struct Figure
{
    std::string what;
    double measured;
    double limit; ///< The most that we allow ourselves.
    std::string unit;
    std::string baselineName;
    double baseline; ///< The same work without us, measured in the same run.
};

void report (Figure);

/// How long one call takes, in milliseconds.
double milliseconds (const std::function<void()>& work);

/// The median of that many calls, in milliseconds.
double medianMilliseconds (int calls, const std::function<void()>& work);

/// Runs the message loop for that long, and gives the processor time that this process used, in percent of one core.
double percentOfOneCore (int seconds);

/// Registers a function that measures and reports. It runs once, in an empty `HOME` of its own.
bool add (const char* name, void (*measure)());

} // namespace ateliq::bench

#define ATELIQ_BENCHMARK(name)                                                         \
    static void name();                                                                \
    [[maybe_unused]] static const bool name##Added = ateliq::bench::add (#name, name); \
    static void name()
