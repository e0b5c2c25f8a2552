#pragma once

#include <juce_core/juce_core.h>

namespace ateliq::platform
{

/// The folder of the loaded binary: the plug-in's library inside a host, or else the running program.
juce::File binaryFolder();

/// Where the sounds, pages, templates and companion programs are, wherever the product has been copied to.
juce::File resourcesFolder();

/// "Brumo Projects" under `$HOME/Documents`, whether or not it exists yet. Without `HOME`, the account's own
/// home folder stands in.
juce::File projectsFolder();

} // namespace ateliq::platform
