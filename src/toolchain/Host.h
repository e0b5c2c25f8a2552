#pragma once

#include <miniplugin/records.h>

#include <juce_core/juce_core.h>

namespace ateliq
{
class PluginAudioProcessor;
}

namespace ateliq::Code
{

/// What the workbench, its builders and its debuggers need of the window. Called on the message thread.
class Host
{
public:
    virtual bool isPluginLoaded() const = 0;
    virtual PluginAudioProcessor* getProcessor() const = 0;

    /// The controls on show: the loaded mini plugin's, or else an empty block. Never null.
    virtual MiniPlugin::Parameters* getParameters() = 0;

    /// Rebuilds the controls from a block, or from the empty one for null.
    virtual void setParameters (MiniPlugin::Parameters*) = 0;

    /// Loads a mini plugin from the "build" folder. Afterwards `getParameters` gives its block.
    virtual bool loadMiniPlugin (const juce::String& name, bool quiet) = 0;

    /// Stops a running debugger, clears the controls and unloads the mini plugin.
    virtual void unloadMiniPlugin() = 0;

    /// Puts up a warning box, and returns without waiting for it.
    virtual void showWarning (const juce::String& title, const juce::String& text) = 0;

protected:
    ~Host() = default;
};

} // namespace ateliq::Code
