#pragma once

#include "toolchain/Mode.h"

#include <juce_core/juce_core.h>

namespace ateliq::Code
{

/// Whether a new project may have this path: a C++ identifier, after any sub-folders that stay inside "src".
/// A failure's message tells the user what is wrong.
juce::Result checkProjectName (const juce::String& path);

/// Whether the header of a C++ project of this name would be taken for one of the C library's, where a source in its
/// folder includes that one. A failure's message tells the user why.
juce::Result checkHeaderName (const juce::String& name);

/// `checkProjectName`, that no project of this path exists in this language yet, and that no project in another
/// folder has its name.
juce::Result checkNewProject (const juce::String& path, Mode);

/// The last name of a project's path below "src": the name of its class, and of the library that it is installed as.
juce::String projectName (const juce::String& path);

/// The path below "src" by which the project of this name in this folder is listed and opened.
juce::String projectPath (const juce::File& folder, const juce::String& name);

} // namespace ateliq::Code
