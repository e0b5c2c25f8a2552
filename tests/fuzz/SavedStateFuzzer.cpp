// The state that a host hands back from a song, restored onto a loaded mini plugin.

#include "engine/PluginAudioProcessor.h"
#include "engine/Records.h"
#include "fuzz/Target.h"
#include "support/TestPlugins.h"

namespace ateliq::fuzz
{
namespace
{

// Feeds arbitrary bytes to one processor that lives for the whole run, as a saved state, and
// checks two promises: values stay in their range, and whatever is saved afterwards can be read
// back. Each input starts from the same known state, so a finding doesn't depend on the inputs
// before it. The members are made in the order written: the mini plugin is installed before the
// processor exists, and the known state is saved from that processor.
class SavedStates final : public Target
{
    std::vector<std::string> makeSeeds() override
    {
        // The length of 4 is given because the literal holds two zero bytes, at which a plain
        // conversion to a string would stop.
        const auto header = good.substr (0, 4) + std::string ("\xff\xff\0\0", 4);

        return { good, header + R"(<?xml version="1.0"?><!DOCTYPE a [<!ENTITY e "0.5">]><!-- c -->)"
                           + R"(<MYPLUGINSETTINGS plugin="a&amp;&#xe9;" Gain="&e;" ue9.="1e9"><a><![CDATA[b]]></a>)"
                           + "</MYPLUGINSETTINGS>" };
    }

    void run (std::string_view bytes) override
    {
        restore (good);

        // An earlier input may have stopped the mini plugin, and without one the range check below
        // would have nothing to look at.
        if (! processor.plugin->isLoaded())
            processor.loadMiniPlugin ("MyEffect", true);

        restore (bytes);

        // A state that names another mini plugin stops this one.
        if (const auto* parameters = processor.plugin->getParameters())
            for (const auto& control : controlsOf (*parameters))
                require (control.min <= control.load() && control.load() <= control.max, "values stay in their range");

        const auto saved = save();
        require (SavedState::read (saved.data(), static_cast<int> (saved.size())).has_value(),
                 "what is saved can be restored");
    }

    void restore (std::string_view bytes)
    {
        processor.setStateInformation (bytes.data(), static_cast<int> (bytes.size()));
    }

    std::string save()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return { block.begin(), block.end() };
    }

    const juce::File installed = test::installPlugin ("MyEffect");
    PluginAudioProcessor processor { IPlugin::Type::effect };
    const std::string good = save();
};

} // namespace

std::unique_ptr<Target> makeTarget()
{
    return std::make_unique<SavedStates>();
}

} // namespace ateliq::fuzz
