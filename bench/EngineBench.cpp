/*
 * Compares a block through the whole processor with a direct call of effectProcess from the same
 * library file, then counts the processor's allocations. The processor and the bare call each have
 * their own effect, and one lambda times both in the same way. The allocations are counted last,
 * over every block length from 0 to the prepared one.
 */
#include "Figures.h"

#include "engine/PluginAudioProcessor.h"
#include "platform/SharedLibrary.h"
#include "support/AllocationCounter.h"
#include "support/TestPlugins.h"

namespace ateliq::bench
{

ATELIQ_BENCHMARK (oneBlock)
{
    constexpr auto sampleRate = 48000.0;
    constexpr auto frames = 256;

    const auto file = test::installPlugin ("MyEffect");
    PluginAudioProcessor processor (IPlugin::Type::effect);
    processor.prepareToPlay (sampleRate, frames);

    // At unity gain the signal can go round and round.
    processor.plugin->setParameter (test::TestEffect::gain, 1.0f, false);
    juce::AudioBuffer<float> buffer (2, frames), output (3, frames);
    juce::MidiBuffer midi;

    for (const auto channel : { 0, 1 })
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 0.5f, frames);

    // Declared before the effect and so destroyed after it, since the effect's code lives in this
    // library.
    platform::SharedLibrary library;
    library.open (file);
    auto* create = reinterpret_cast<MiniPlugin::exports::effectCreate*> (library.find ("effectCreate").address);
    auto* process = reinterpret_cast<MiniPlugin::exports::effectProcess*> (library.find ("effectProcess").address);
    const std::unique_ptr<MiniPlugin::Effect> effect (create (sampleRate));

    const auto percentOfDuration = [] (const auto& runBlock)
    {
        constexpr auto blocks = 1000;
        const auto runAll = [&]
        {
            for (auto block = 0; block < blocks; ++block)
                runBlock();
        };

        // 1000 blocks of 256 frames are 5333 ms of sound at 48 kHz, so a median of 5.33 ms is 0.1
        // %.
        return 100.0 * medianMilliseconds (101, runAll) / (blocks * frames * 1000.0 / sampleRate);
    };

    report ({ "A block of 256 frames at 48 kHz, as a share of its duration",
              percentOfDuration ([&] { processor.processBlock (buffer, midi); }), 0.1, "%", "effectProcess alone",
              percentOfDuration (
                  [&] {
                      process (effect.get(), buffer.getArrayOfReadPointers(), output.getArrayOfWritePointers(), frames);
                  }) });

    // Made only now, because building the report above allocates too. For the same reason the
    // count is read before the next report.
    const test::AllocationCounter allocations;

    for (auto length = 0; length <= frames; ++length)
    {
        // Refers to the memory of `buffer` and, with two channels, allocates nothing itself. The
        // first round passes an empty block.
        juce::AudioBuffer<float> part (buffer.getArrayOfWritePointers(), 2, length);
        processor.processBlock (part, midi);
    }

    const auto count = static_cast<double> (allocations.count());
    report ({ "Allocations in blocks of every size up to the prepared one", count, 0, "", "effectProcess alone", 0 });
}

} // namespace ateliq::bench
