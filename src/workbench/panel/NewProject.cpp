#include "workbench/panel/NewProject.h"

namespace ateliq::Code
{

juce::String toProjectPath (const juce::String& typed, Mode language)
{
    const auto path = typed.replaceCharacter ('\\', '/');

    // Only at the end: anything else is part of the name, which is then refused for the dot.
    if (language == Mode::brumo)
        return path.endsWith (".k") ? path.dropLastCharacters (2) : path;

    if (path.endsWith (".cpp"))
        return path.dropLastCharacters (4);

    return path.endsWithIgnoreCase (".h") ? path.dropLastCharacters (2) : path;
}

} // namespace ateliq::Code
