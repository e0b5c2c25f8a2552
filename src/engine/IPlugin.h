#pragma once

#include "engine/Library.h"

#include <juce_graphics/juce_graphics.h>
#include <miniplugin/effect.h>

#include <memory>

namespace ateliq
{

/// The host side of a mini plugin: the processor's only handle on the user's compiled code.
///
/// Loading and unloading are for the message thread, and must not overlap any other call. The processor sees to that
/// for the host's threads, so only code on the message thread may use this interface directly.
class IPlugin
{
public:
    /// The edition.
    enum class Type { effect, synth };

    virtual ~IPlugin() = default;

    /// Runs one block. There are two inputs and three outputs: left, right and the debug channel.
    virtual bool process (const float* const* inputs, float* const* outputs, int numSamples) = 0;

    /// Tells the mini plugin that a control has moved. The value is in the control's own units.
    virtual void onControl (int index, float value) = 0;

    /// Tells the mini plugin that a preset was chosen.
    virtual void onPreset (int index) = 0;

    /// The controls inside the mini plugin, or null. Read them through "engine/Records.h".
    virtual MiniPlugin::Parameters* getParameters() = 0;

    /// Always 128, however many controls are in use. The others read as 0, have no name and cannot be set.
    virtual int getNumParameters() const = 0;
    virtual float getParameter (unsigned index, bool normalised) const = 0;

    /// A value in the control's own units is clamped to its range. A normalised one is not.
    virtual void setParameter (unsigned index, float value, bool normalised) = 0;
    virtual juce::String getParameterName (unsigned index) const = 0;
    virtual juce::String getParameterText (unsigned index) const = 0;

    virtual Library* getLibrary() = 0;

    /// True while an effect object exists. A library may be open without one.
    virtual bool isLoaded() const = 0;

    /// Loads "<name>.dylib" from the "build" folder. The name is UTF-8; null stands for the last one.
    /// Unless `quiet`, a library that cannot be opened is reported with a warning.
    virtual bool loadMiniPlugin (const char* name, bool quiet) = 0;
    virtual void unloadMiniPlugin() = 0;
    virtual bool reloadMiniPlugin() = 0;

    /// Replaces the list by the names of the installed mini plugins.
    virtual void getPluginList (juce::StringArray&) const = 0;

    virtual void resetError() = 0;
    virtual Library::Error getError() const = 0;

    virtual int getNumPresets() const = 0;
    virtual void setCurrentPreset (int index) = 0;
    virtual juce::String getPresetName (int index) const = 0;
    virtual void getPresetList (juce::StringArray&) const = 0;

    virtual void setSampleRate (float) = 0;

    /// Leaves the image alone, as a mini plugin hands out no picture. Without an open library, stores `notFound`.
    virtual void getBackground (juce::Image&) = 0;

    virtual const MiniPlugin::Effect* getEffect() const = 0;
    virtual MiniPlugin::Effect* getEffect() = 0;
    virtual bool isEffect() const = 0;

    virtual const MiniPlugin::Synth* getSynth() const = 0;
    virtual MiniPlugin::Synth* getSynth() = 0;
    virtual bool isSynth() const = 0;

    /// True when the mini plugin was built for debugging.
    virtual bool isDebug() const = 0;

    /// Points each destination that is given, and still holds null, at the mini plugin's debug audio, graph or
    /// console. Returns the number of debug samples.
    virtual int getDebugData (const float** audio, brumo::Graph** graph, brumo::Console** console) = 0;
};

/// The mini plugin that a new processor looks for.
inline constexpr auto defaultPluginName = "MyEffect";

/// An `EffectPlugin`, running the default mini plugin if that is installed.
std::unique_ptr<IPlugin> createEffect (Library::ShowWarning = {});

} // namespace ateliq
