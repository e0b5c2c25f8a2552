#pragma once

#include "engine/Plugin.h"
#include "engine/debug/Instance.h"

namespace ateliq
{

/// Hosts effect mini plugins, one after another, through the functions that their libraries export.
class EffectPlugin final : public Plugin<MiniPlugin::Effect>, public Debug::Instance
{
public:
    /// Loads the default mini plugin if it is installed, and says nothing if it is not.
    explicit EffectPlugin (Library::ShowWarning = {});

    /// Without a running mini plugin, the input passes through. Under the debugger it goes to the debug host.
    bool process (const float* const* inputs, float* const* outputs, int numSamples) override;

    void onControl (int index, float value) override;
    void onPreset (int index) override;
    bool loadMiniPlugin (const char* name, bool quiet) override;
    void setSampleRate (float) override;
    bool isDebug() const override { return version.isDebug(); }
    int getDebugData (const float** audio, brumo::Graph**, brumo::Console**) override;

private:
    MiniPlugin::Version version {};
    double sampleRate = 44100.0;

    /// The debug signal may lie in the buffers of the block that made it, so it is asked for only once after a block.
    bool hasNewDebugAudio = false;
};

} // namespace ateliq
