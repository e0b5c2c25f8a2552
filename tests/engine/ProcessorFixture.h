#pragma once

#include "engine/PluginAudioProcessor.h"
#include "support/Blocks.h"
#include "support/TestPlugins.h"

#include <gmock/gmock.h>

namespace ateliq::test
{

constexpr auto sampleRate = 48000.0;
constexpr auto blockSize = 256;

inline TestEffect& effectOf (IPlugin& plugin)
{
    return static_cast<TestEffect&> (*plugin.getEffect());
}

/// Runs one block of steady input, and gives the output.
inline juce::AudioBuffer<float> runBlock (PluginAudioProcessor& processor, float left, float right,
                                          int length = blockSize)
{
    return runThrough (processor, steadyBlock (left, right, length));
}

/// The last frame that comes out for a block of steady input.
inline std::pair<float, float> outputFor (PluginAudioProcessor& processor, float left, float right)
{
    const auto output = runBlock (processor, left, right);
    return { output.getSample (0, blockSize - 1), output.getSample (1, blockSize - 1) };
}

/// A prepared processor that runs the gain mini plugin as "MyEffect".
struct ProcessorFixture : testing::Test
{
    ProcessorFixture() { processor.prepareToPlay (sampleRate, blockSize); }

    TestEffect& effect() { return effectOf (*processor.plugin); }
    MiniPlugin::Control& control (int index) { return effect().parameters.controls[index]; }

    const juce::File installed = installPlugin ("MyEffect");
    PluginAudioProcessor processor { IPlugin::Type::effect };
};

} // namespace ateliq::test
