#include "window/Pictures.h"

#include "platform/Paths.h"

namespace ateliq::Pictures
{
namespace
{

juce::Image load (const char* name)
{
    // Not through JUCE's image cache, whose timer would still be running when the host unloads us.
    return juce::ImageFileFormat::loadFrom (platform::resourcesFolder().getChildFile (name));
}

} // namespace

juce::Image logo()
{
    return load ("logo.png");
}

juce::Image tile()
{
    return load ("tile.png");
}

juce::Image startPage()
{
    return load ("start_build.png");
}

} // namespace ateliq::Pictures
