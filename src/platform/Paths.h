#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace ateliq::platform
{

/// The folder of the loaded binary: the plug-in's library inside a host, or else the running program. The empty file
/// if that folder's name is not UTF-8, which JUCE could not hold: nothing of ours is found beside it then.
juce::File binaryFolder();

/// Where the sounds, pages, templates and companion programs are, wherever the product has been copied to.
juce::File resourcesFolder();

/// `HOME`, or the account's own home folder where `HOME` is unset or is not a full path in UTF-8. Nothing if neither
/// is.
std::optional<juce::File> homeFolder();

/// "Brumo Projects" under the home folder's "Documents", whether or not it exists yet. The empty file if there is no
/// home folder: there is nowhere to keep projects then.
juce::File projectsFolder();

/// `TMPDIR`, or "/tmp" where that is unset or is not a full path in UTF-8.
juce::File temporaryFolder();

} // namespace ateliq::platform
