#pragma once

#include "engine/IPlugin.h"

#include <juce_core/juce_core.h>

#include <string_view>

namespace ateliq::Code
{

/// Whether a source declares a class whose first base is the dialect's `Effect` or `Synth`, plain, mono or stereo.
bool isBEffect (std::string_view text);
bool isBSynth (std::string_view text);

/// Whether a header declares a class whose first base is the `Effect` or `Synth` of `DSP` or of `MiniPlugin`.
bool isCEffect (std::string_view text);
bool isCSynth (std::string_view text);

/// Adds the edition's projects below "src" to a list of installed mini plugins, each by the path that `Template`
/// loads it with. An installed mini plugin whose project is found gives way to that project's entry.
void getPluginList (juce::StringArray& list, IPlugin::Type);

} // namespace ateliq::Code
