#include "support/ScratchHome.h"

#include <cstdlib>
#include <filesystem>

namespace ateliq::test
{
namespace
{

/// Returns the value that the variable had.
juce::String exchangeVariable (const char* name, const juce::String& value)
{
    const auto* previous = std::getenv (name);
    auto result = juce::String::fromUTF8 (previous != nullptr ? previous : "");

    if (value.isEmpty())
        ::unsetenv (name);
    else
        ::setenv (name, value.toRawUTF8(), 1);

    return result;
}

} // namespace

ScratchHome::ScratchHome()
    : root (juce::File::getSpecialLocation (juce::File::tempDirectory)
                .getChildFile ("ateliq-" + juce::Uuid().toString().substring (0, 12)))
{
    const auto homeFolder = root.getChildFile (juce::String::fromUTF8 ("Zoë's home"));
    const auto tempFolder = root.getChildFile ("tmp");
    homeFolder.createDirectory();
    tempFolder.createDirectory();

    previousHome = exchangeVariable ("HOME", homeFolder.getFullPathName());
    previousTemp = exchangeVariable ("TMPDIR", tempFolder.getFullPathName());

    for (const auto* name : { "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME" })
        ::unsetenv (name);
}

ScratchHome::~ScratchHome()
{
    exchangeVariable ("HOME", previousHome);
    exchangeVariable ("TMPDIR", previousTemp);

    std::error_code ignored;
    std::filesystem::remove_all (root.getFullPathName().toStdString(), ignored);
}

juce::File home()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

} // namespace ateliq::test
