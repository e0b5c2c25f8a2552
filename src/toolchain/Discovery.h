#pragma once

#include "engine/IPlugin.h"

#include <juce_core/juce_core.h>

namespace ateliq::Code
{

/// Adds the edition's projects below "src" to a list of installed mini plugins, each by the path that `Template`
/// loads it with. An installed mini plugin whose project is found gives way to that project's entry.
void getPluginList (juce::StringArray& list, IPlugin::Type);

/// The first of these project paths, other than `path`, with the same last name: mini plugins are installed and
/// loaded by that name alone, so the two would share one library. As in the loader's file names, case counts.
/// Empty when there is none.
juce::String findNamesake (const juce::StringArray& projects, const juce::String& path);

/// The same among the projects below "src" of both editions, which all install into one "build" folder.
juce::String findNamesake (const juce::String& path);

} // namespace ateliq::Code
