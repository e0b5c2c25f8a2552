#include "engine/PluginAudioProcessor.h"
#include "window/PluginAudioProcessorEditor.h"

namespace ateliq
{
namespace
{

std::unique_ptr<juce::AudioProcessorEditor> createWindow (PluginAudioProcessor& processor)
{
    return std::make_unique<PluginAudioProcessorEditor> (processor);
}

} // namespace
} // namespace ateliq

/// Where every format's wrapper gets its processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ateliq::PluginAudioProcessor (ateliq::IPlugin::Type::effect, ateliq::createWindow);
}
