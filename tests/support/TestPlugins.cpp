/*
 * Copies a prebuilt library variant from the binary folder into the "build" folder under the name
 * a test asks for, and throws when the folder or the copy fails.
 */
#include "support/TestPlugins.h"

#include "platform/Paths.h"

#include <stdexcept>

namespace ateliq::test
{

juce::File installPlugin (const juce::String& name, const juce::String& variant)
{
    const auto source = platform::binaryFolder().getChildFile ("plugins/" + variant + ".dylib");
    auto target = platform::projectsFolder().getChildFile ("build/" + name + ".dylib");

    if (! target.getParentDirectory().createDirectory() || ! source.copyFileTo (target))
        throw std::runtime_error ("Cannot install " + source.getFullPathName().toStdString());

    return target;
}

} // namespace ateliq::test
