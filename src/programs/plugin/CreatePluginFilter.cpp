#include "engine/PluginAudioProcessor.h"
#include "window/PluginAudioProcessorEditor.h"

namespace ateliq
{
namespace
{

std::unique_ptr<juce::AudioProcessorEditor> createWindow (PluginAudioProcessor& processor)
{
    auto window = std::make_unique<PluginAudioProcessorEditor> (processor);

    // The desktop opens a link by starting the standalone program with it.
    if (processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
        for (const auto& argument : juce::JUCEApplicationBase::getCommandLineParameterArray())
            if (argument.startsWithIgnoreCase (URLHandler::scheme))
                window->handleURL (argument);

    return window;
}

} // namespace
} // namespace ateliq

/// Where every format's wrapper gets its processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ateliq::PluginAudioProcessor (ateliq::IPlugin::Type::effect, ateliq::createWindow);
}
