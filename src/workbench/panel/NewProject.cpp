#include "workbench/panel/NewProject.h"

namespace ateliq::Code
{

juce::String toProjectPath (const juce::String& typed, Mode language)
{
    const auto path = typed.replaceCharacter ('\\', '/');

    if (language == Mode::brumo)
        return path.upToLastOccurrenceOf (".k", false, false);

    return path.upToLastOccurrenceOf (".cpp", false, false).upToLastOccurrenceOf (".h", false, true);
}

} // namespace ateliq::Code
