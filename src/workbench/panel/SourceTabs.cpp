/*
 * Lists the tabs for a project's files in one language, followed by its background, each with a
 * pointer to the project's own source.
 */
#include "workbench/panel/SourceTabs.h"

namespace ateliq::Code
{

std::vector<SourceTab> listSourceTabs (Project& project, Mode language)
{
    const auto all = project.sourcesInUse();
    const auto stemOf = [] (const juce::String& name) { return name.upToFirstOccurrenceOf (".", false, false); };

    std::vector<SourceTab> tabs;

    // The dialect's source is the last one; the others belong to the other language.
    for (auto& source : language == Mode::brumo ? all.last (1) : all.first (all.size() - 1))
    {
        if (! source.file.existsAsFile())
            return {};

        const auto name = source.file.getFileName();
        // After "Gain.cpp", "Gain.h" joins it as ".h". That title has an empty stem, so another
        // "Gain" header would not join.
        const auto joins = name.endsWith (".h") && ! tabs.empty() && stemOf (tabs.back().title) == stemOf (name);

        tabs.push_back ({ &source, joins ? ".h" : name, joins });
    }

    // A picture that has just been dropped has no file yet.
    if (project.background.file.existsAsFile() || project.background.hasUnsavedChanges())
        tabs.push_back (backgroundTabOf (project));

    return tabs;
}

SourceTab backgroundTabOf (Project& project)
{
    return { &project.background, project.background.file.getFileName(), false };
}

} // namespace ateliq::Code
