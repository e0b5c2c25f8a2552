#pragma once

#include "engine/IPlugin.h"

#include <juce_core/juce_core.h>

namespace ateliq::Code
{

/// Adds the edition's projects below "src" to a list of installed mini plugins, each by the path that `Template`
/// loads it with. An installed mini plugin whose project is found gives way to that project's entry.
void getPluginList (juce::StringArray& list, IPlugin::Type);

} // namespace ateliq::Code
