#include "window/Pictures.h"

#include "platform/Paths.h"

namespace ateliq::Pictures
{
namespace
{

juce::Image load (const char* name)
{
    return juce::ImageCache::getFromFile (platform::resourcesFolder().getChildFile (name));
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
