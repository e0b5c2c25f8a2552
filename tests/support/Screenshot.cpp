/*
 * Saves images as PNG files in a screenshots folder beside the binary folder. The component
 * overload renders first, then saves through the image overload.
 */
#include "support/Screenshot.h"

#include "platform/Paths.h"

namespace ateliq::test
{

void saveScreenshot (const juce::Image& image, const juce::String& name)
{
    const auto file = platform::binaryFolder().getSiblingFile ("screenshots").getChildFile (name + ".png");
    file.getParentDirectory().createDirectory();
    // The stream would append to an existing file, leaving the old picture in front.
    file.deleteFile();

    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}

juce::Image saveScreenshot (juce::Component& component, const juce::String& name, float scale)
{
    // At scale 2, a component of 640 by 300 gives 1280 by 600 pixels.
    auto image = component.createComponentSnapshot (component.getLocalBounds(), true, scale);
    saveScreenshot (image, name);
    return image;
}

} // namespace ateliq::test
