#include "engine/PluginAudioProcessor.h"

/// Where every format's wrapper gets its processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ateliq::PluginAudioProcessor (ateliq::IPlugin::Type::effect);
}
