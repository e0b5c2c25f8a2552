// What the dialect costs: in the time of a build, and in the time of a block.

#include "Figures.h"
#include "support/BuildHost.h"

#include <stdexcept>

namespace ateliq::bench
{
namespace
{

constexpr int balanced = 2; // The optimisation that stands for -O2.

/// The best time of each, in milliseconds. They take turns, so that whatever else the machine does falls on both.
std::pair<double, double> race (int rounds, const std::function<void()>& first, const std::function<void()>& second)
{
    // The first round happens here and the loop adds the others: 21 rounds are this one and 20
    // more. Braces evaluate from left to right, so `first` runs before `second` in each round.
    std::pair best { milliseconds (first), milliseconds (second) };

    while (--rounds > 0)
        best = { std::min (best.first, milliseconds (first)), std::min (best.second, milliseconds (second)) };

    return best;
}

void compile (const juce::StringArray& arguments)
{
    Code::Builder::Tool compiler (Code::CommandLines::compiler, arguments, 0, { GetSourceFolder(), {} });

    // Polls without sleeping, since a sleep could add its own length to the time.
    while (compiler.isRunning())
        juce::Thread::yield();

    if (compiler.getExitCode() != 0)
        throw std::runtime_error ("the compiler failed");
}

/// Builds a project at -O2, and gives something that runs a thousand blocks of noise through it.
std::function<void()> blocksThrough (test::BuildHost& host, const juce::String& name, Code::Mode language)
{
    Code::Project project (IPlugin::Type::effect, name);
    project.optimisation = balanced;

    if (const auto outcome = host.build (project, { language }); ! outcome)
        throw std::runtime_error (outcome.output.toStdString());

    // Channels 0 and 1 are the input and those from 2 on the output, so the noise stays the same
    // through all the blocks. The buffer is cleared because JUCE leaves new samples uninitialised.
    juce::AudioBuffer<float> channels (5, 256);
    channels.clear();
    // A fixed seed, so that both competitors get the same noise.
    juce::Random random (1);

    for (const auto channel : { 0, 1 })
        std::generate_n (channels.getWritePointer (channel), channels.getNumSamples(),
                         [&] { return random.nextFloat(); });

    // Holds the host by reference, so the host must outlive the returned function. The buffer is a
    // copy of its own, which `mutable` lets the plugin write to.
    return [&host, channels]() mutable
    {
        auto* const* pointers = channels.getArrayOfWritePointers();

        for (int block = 0; block < 1000; ++block)
            host.processor.plugin->process (pointers, pointers + 2, channels.getNumSamples());
    };
}

/// Compares a shipped dialect effect with these members and this loop body, written on plain floats.
void compareWithFloats (const juce::String& name, const juce::String& members, const juce::String& body)
{
    test::writeSource ("Plain.h", "#include <miniplugin.h>\n");
    // The members and the body are pasted into the source. The body may read `in`, the mean of
    // both inputs, and has to set `out`. With __restrict the compiler may assume that the buffers
    // do not overlap, which leaves it free to vectorise where the body allows.
    test::writeSource ("Plain.cpp", R"(#include "Plain.h"
        struct Plain : MiniPlugin::Effect
        {
            )" + members + R"(

            void run (const float* __restrict a, const float* __restrict b, float* __restrict left, float* __restrict right, int n)
            {
                for (int i = 0; i < n; ++i)
                {
                    float in = (a[i] + b[i]) * 0.5f, out;
                    )" + body + R"(
                    left[i] = right[i] = out;
                }
            }

            void process (const float* const* in, float* const* out, int n) override { run (in[0], in[1], out[0], out[1], n); }
        };

        MINIPLUGIN_EFFECT (Plain))");

    // One host for each, as both plugins must stay loaded while they take turns.
    test::BuildHost dialectHost, plainHost;
    const auto [dialectTime, plainTime] = race (200, blocksThrough (dialectHost, name, Code::Mode::brumo),
                                                blocksThrough (plainHost, "Plain", Code::Mode::cpp));

    // A time in milliseconds for 1000 blocks is the same number in microseconds for one, hence the
    // factor: 2.5 ms stands for 2500 ns a block.
    report ({ "256 frames of " + name.toStdString() + ".k at -O2", dialectTime * 1000, 1.1 * plainTime * 1000, "ns",
              "plain floats", plainTime * 1000 });
}

ATELIQ_BENCHMARK (compilingTheDialect)
{
    const Code::Project project (IPlugin::Type::effect);
    const auto ofDialect = Code::CommandLines (project, {}).compilePlugin();

    auto ofEmpty = ofDialect;
    // Swaps the argument after -c, the source, and keeps every other flag, so that the two
    // compilations differ in nothing but the file.
    ofEmpty.set (ofEmpty.indexOf ("-c") + 1, test::writeSource ("Empty.cpp", {}).getFileName());

    const auto [dialect, empty] = race (
        21, [&] { compile (ofDialect); }, [&] { compile (ofEmpty); });
    report ({ "Compiling MyEffect.k", dialect, 3 * empty, "ms", "an empty file", empty });
}

ATELIQ_BENCHMARK (runningTheDialect)
{
    // The plain version has to do the same arithmetic as the shipped effect, or the ratio would
    // compare different work.
    compareWithFloats ("MyEffect", "float gain = 0.5f;", "out = in * gain;");

    // `first` and `second` are members because the filter's state carries over from sample to
    // sample and block to block. `type` stays 0, so `out` is `low`.
    compareWithFloats ("Filter", "float first = 0, second = 0, speed = 0.07f, damping = 1.4f, type = 0;", R"(
        float high = (in - (damping + speed) * first - second) / (1 + speed * (damping + speed));
        float band = first + speed * high, low = second + speed * band;
        first = band + speed * high;
        second = low + speed * band;
        out = type == 0 ? low : type == 1 ? band * damping : high;)");
}

} // namespace
} // namespace ateliq::bench
