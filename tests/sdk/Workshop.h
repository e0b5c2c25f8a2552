#pragma once

#include "support/BuildHost.h"

#include <brumo/console.h>
#include <brumo/graph.h>

#include <cmath>
#include <vector>

namespace ateliq::test
{

/// Builds projects with the real compiler, and listens to them in a real engine.
class Workshop : public BuildHost
{
public:
    using BuildHost::BuildHost;

    /// Succeeds only if the tools had nothing at all to say.
    testing::AssertionResult buildsCleanly (const juce::String& path, Code::BuildMode mode = {}, int optimisation = 0)
    {
        Code::Project project (processor.type, path);
        project.optimisation = optimisation;

        if (const auto outcome = build (project, mode); ! outcome || outcome.output.isNotEmpty())
            return testing::AssertionFailure() << path << ": " << outcome;

        return testing::AssertionSuccess();
    }

    /// The same for a dialect project with this text, which then has to be running.
    testing::AssertionResult runs (const juce::String& name, const juce::String& text, int optimisation = 0)
    {
        writeSource (name + ".k", text);
        const auto built = buildsCleanly (name, {}, optimisation);
        return ! built || isPluginLoaded() ? built : testing::AssertionFailure() << name << " did not load";
    }

    IPlugin& plugin() { return *processor.plugin; }

    MiniPlugin::Control& control (const juce::String& name) { return getParameters()->controls[indexOf (name)]; }

    /// Changes a value as automation does: without a notification.
    void automate (const juce::String& name, float value) { control (name).store (value); }

    void click (const juce::String& name) { processor.onParameter (indexOf (name), 0); }

    /// What has been printed since the last call.
    std::string printed()
    {
        brumo::Console* console = nullptr;
        plugin().getDebugData (nullptr, nullptr, &console);

        char text[brumo::Console::capacity + 1];
        return { text, console->take (text) };
    }

    brumo::Graph& graph()
    {
        brumo::Graph* result = nullptr;
        plugin().getDebugData (nullptr, &result, nullptr);
        return *result;
    }

    /// Runs one block with a steady input, and gives the debug signal that is handed out after it.
    std::vector<float> debugSignalFor (float level, int length = blockSize)
    {
        const std::vector<float> input (static_cast<size_t> (length), level);
        juce::AudioBuffer<float> output (3, length);
        output.clear();

        const float* const inputs[] { input.data(), input.data() };
        plugin().process (inputs, output.getArrayOfWritePointers(), length);
        return debugSignal();
    }

    std::vector<float> debugSignal()
    {
        const float* samples = nullptr;
        const auto count = plugin().getDebugData (&samples, nullptr, nullptr);
        return { samples, samples + count };
    }

    /// Stereo samples made by a function of the channel and the time in seconds.
    static juce::AudioBuffer<float> signalOf (double seconds, const std::function<double (int, double)>& sampleAt)
    {
        juce::AudioBuffer<float> result (2, juce::roundToInt (seconds * sampleRate));

        for (int channel = 0; channel < result.getNumChannels(); ++channel)
            for (int i = 0; i < result.getNumSamples(); ++i)
                result.setSample (channel, i, static_cast<float> (sampleAt (channel, i / sampleRate)));

        return result;
    }

    /// How much louder a sine wave comes out than it goes in, in decibels, once the effect has settled.
    double gainAt (double hertz, double amplitude = 0.1)
    {
        const auto angle = juce::MathConstants<double>::twoPi * hertz;
        const auto output = process (signalOf (0.5, [=] (int, double t) { return amplitude * std::sin (angle * t); }));
        const auto half = output.getNumSamples() / 2;

        return 20 * std::log10 (output.getRMSLevel (0, half, half) * std::sqrt (2.0) / amplitude);
    }

private:
    int indexOf (const juce::String& name)
    {
        for (int i = 0; i < plugin().getNumParameters(); ++i)
            if (plugin().getParameterName (static_cast<unsigned> (i)) == name)
                return i;

        ADD_FAILURE() << "There is no control named " << name;
        return 0;
    }
};

} // namespace ateliq::test
