#pragma once

#include <juce_core/juce_core.h>

namespace ateliq
{

/// The projects folder, unpacked from the template archive first if it does not exist. If that fails, it still doesn't.
juce::File GetProjectFolder();

/// Unpacks the template archive over the projects folder. Any thread may call this: each file appears in one step.
void UpdateProjectFolder();

/// "build" in the projects folder, where the mini plugins are installed. It is created when missing.
juce::File GetMiniPluginFolder();

/// "src" in the projects folder, where the user's projects are.
juce::File GetSourceFolder();

/// Brings the library files under `root` up to date with a ZIP archive, and adds its other files where they are
/// missing. Nothing is deleted, nothing is written outside `root`, and an entry that fails is skipped.
void unpackTemplateArchive (const juce::MemoryBlock& archive, const juce::File& root);

} // namespace ateliq
