#pragma once

#include "toolchain/Mode.h"
#include "toolchain/Template.h"

namespace ateliq::Code
{

/// How a tool that runs in `workFolder` is to name a file or a folder: by the way from the one to the other,
/// which for a folder ends in "/". Its full path where a link leads to a place that cannot be named.
juce::String path (const juce::File& workFolder, const juce::File& target);

/// The compiler's arguments for each step of one build. They name files as seen from the project's folder.
class CommandLines
{
public:
    static constexpr auto compiler = "clang++";

    CommandLines (const Project&, BuildMode);

    /// For the effect or the synth itself.
    juce::StringArray compilePlugin() const;

    /// For the note of a synth in C++.
    juce::StringArray compileNote() const;

    juce::StringArray compileIncludes() const;
    juce::StringArray link() const;

    /// The object file that `compilePlugin` makes in the project's folder.
    juce::String pluginObject() const;

    /// The one that `compileNote` makes there.
    juce::String noteObject() const;

    /// The file that `link` makes there.
    juce::String libraryFile() const;

    const juce::String name; ///< The project's, as it was when the build began.
    const juce::File includeFolder;

private:
    juce::StringArray compileOptions() const;
    juce::StringArray linkOptions() const;
    juce::String ownFile (const juce::String& suffix) const;
    juce::String wrapper() const;

    const BuildMode mode;
    const bool isSynth;
    const int optimisation;
    const juce::String projectsPath, includePath;
};

} // namespace ateliq::Code
