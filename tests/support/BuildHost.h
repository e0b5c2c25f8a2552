#pragma once

#include "engine/PluginAudioProcessor.h"
#include "support/Blocks.h"
#include "support/Files.h"
#include "support/Wait.h"
#include "toolchain/Builder.h"
#include "toolchain/ProjectsFolder.h"

#include <ostream>

namespace ateliq::test
{

/// How a build has ended.
struct BuildOutcome
{
    bool succeeded = false;
    juce::String status, output;

    explicit operator bool() const { return succeeded; }

    friend std::ostream& operator<< (std::ostream& out, const BuildOutcome& outcome)
    {
        return out << outcome.status << '\n' << outcome.output;
    }
};

/// Ticks a builder to its end, without sitting through the time for which it shows its success.
inline BuildOutcome finish (Code::Builder& builder)
{
    const auto ended = waitUntil ([&] { return builder.run() || builder.getStatus() == "Build successful."; },
                                  std::chrono::minutes (5));

    return { ended && ! builder.failed, builder.getStatus(), builder.output };
}

/// Writes a file below "src" in the projects folder, such as "Echo.k" or "tests/Echo.h".
inline juce::File writeSource (const juce::String& path, const juce::String& text)
{
    return writeText (GetSourceFolder().getChildFile (path), text);
}

/// A real processor with what the window does for a builder, but without the window.
class BuildHost : public Code::Host
{
public:
    static constexpr double sampleRate = 48000;
    static constexpr int blockSize = 512;

    explicit BuildHost (IPlugin::Type type = IPlugin::Type::effect) : processor (type)
    {
        prepare (processor, sampleRate, blockSize);
    }

    virtual ~BuildHost() = default;

    /// Builds with the real compiler, installs and loads.
    BuildOutcome build (Code::Project& project, Code::BuildMode mode = {})
    {
        Code::Builder builder (project, mode, this);
        return finish (builder);
    }

    /// The same for a project as it is on disk, given by its path below "src".
    BuildOutcome build (const juce::String& path, Code::BuildMode mode = {})
    {
        Code::Project project (processor.type, path);
        return build (project, mode);
    }

    /// Sends a stereo signal of any length through the processor, block by block, as a host's wrapper does.
    juce::AudioBuffer<float> process (juce::AudioBuffer<float> signal)
    {
        for (int start = 0; start < signal.getNumSamples(); start += blockSize)
        {
            juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), 2, start,
                                            std::min (blockSize, signal.getNumSamples() - start));
            juce::MidiBuffer midi;

            // A host never runs two blocks at once, and an `AudioThread` may be playing meanwhile.
            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.processBlock (block, midi);
        }

        return signal;
    }

    /// What comes out on the left at the end of a block in which this level goes in.
    float outputFor (float level)
    {
        return process (steadyBlock (level, level, blockSize)).getSample (0, blockSize - 1);
    }

    bool isPluginLoaded() const override { return processor.plugin->isLoaded(); }
    PluginAudioProcessor* getProcessor() const override { return &processor; }

    MiniPlugin::Parameters* getParameters() override
    {
        auto* loaded = processor.plugin->getParameters();
        return loaded != nullptr ? loaded : emptyParameters.get();
    }

    void setParameters (MiniPlugin::Parameters*) override {}

    bool loadMiniPlugin (const juce::String& name, bool quiet) override
    {
        return processor.loadMiniPlugin (name.toRawUTF8(), quiet);
    }

    void unloadMiniPlugin() override { processor.unloadMiniPlugin(); }
    void showWarning (const juce::String& title, const juce::String& text) override
    {
        warnings.add (title + ": " + text);
    }

    mutable PluginAudioProcessor processor;
    juce::StringArray warnings; ///< Each as "title: text".

private:
    const std::unique_ptr<MiniPlugin::Parameters> emptyParameters = std::make_unique<MiniPlugin::Parameters>();
};

} // namespace ateliq::test
