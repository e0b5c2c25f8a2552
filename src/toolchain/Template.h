#pragma once

#include "engine/IPlugin.h"
#include "toolchain/Breakpoint.h"
#include "toolchain/Mode.h"
#include "toolchain/Source.h"

#include <array>
#include <span>

namespace ateliq::Code
{

/// A project's files are its name followed by each of these. The last is the dialect's, the others are C++.
inline constexpr std::array effect_suffixes { ".cpp", ".h", ".k" };
inline constexpr std::array synth_suffixes { "Note.cpp", "Note.h", ".cpp", ".h", ".k" };

/// The open project of a window: its sources with their documents, and how it is to be built.
///
/// A project is referred to by its path below "src", without a suffix: "Echo", or "tests/Echo".
template <int maxSources>
class Template
{
public:
    /// Opens a project; without a path, the edition's default, "MyEffect" or "MySynth".
    explicit Template (IPlugin::Type, const juce::String& path = {});

    /// Opens another project. Everything but `optimisation` is replaced.
    void load (const juce::String& path);

    /// Writes those files of a language that the project does not have yet, from the edition's templates, and
    /// takes on its `name` and `folder`; `load` then opens it. A failure's message is meant for the user.
    juce::Result create (const juce::String& path, Mode);

    /// Saves all that can be saved, the background too unless it is empty. A failure's message is meant for the user.
    juce::Result save();

    /// Tells the user of the files that the last save turned into UTF-8, to keep characters that they had no byte
    /// for; empty if there were none.
    juce::String describeFilesThatBecameUtf8() const;

    /// Reads the files again. Breakpoints, undo histories and unsaved changes survive.
    void reload();

    /// Whether any source has unsaved changes. The background does not count.
    bool hasUnsavedChanges() const;

    /// Collects `breakpoints` from the sources.
    void updateBreakpoints();

    /// The sources that the edition uses, in the order of its suffixes.
    std::span<Source> sourcesInUse() { return { sources.data(), static_cast<size_t> (filenames.size()) }; }
    std::span<const Source> sourcesInUse() const { return { sources.data(), static_cast<size_t> (filenames.size()) }; }

    juce::String name; ///< Without folder and suffix.
    const IPlugin::Type type;
    juce::File folder;
    std::array<Source, maxSources> sources;
    Source background; ///< The file "Background" in `folder`.
    juce::StringArray filenames;
    Breakpoints breakpoints;
    int optimisation = 0; ///< An index into the tables of `Optimisation`.

private:
    void locate (const juce::String& path);
    void initFilenames();
    void init();
};

extern template class Template<5>;

/// Room for the sources of either edition.
using Project = Template<5>;

} // namespace ateliq::Code
