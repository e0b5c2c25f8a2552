// What libFuzzer calls. A fuzzer is given a corpus folder, to which it adds its seeds, or files to run once each.

#include "fuzz/Target.h"
#include "support/ScratchHome.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace
{

struct Run
{
    ateliq::test::ScratchHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<ateliq::fuzz::Target> target = ateliq::fuzz::makeTarget();
};

std::optional<Run> run;

} // namespace

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv)
{
    ::setenv ("DISPLAY", "none", 1);

    auto& target = *run.emplace().target;
    const std::filesystem::path corpus = (*argv)[*argc - 1];
    auto number = 0;

    for (const auto& seed : target.makeSeeds())
    {
        target.run (seed);

        if (is_directory (corpus))
            std::ofstream (corpus / ("seed-" + std::to_string (++number)), std::ios::binary) << seed;
    }

    // Only now, so that it comes before the end of the statics that JUCE has made for the seeds.
    std::atexit ([] { run.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const char* bytes, size_t size)
{
    run->target->run ({ bytes, size });
    return 0;
}
