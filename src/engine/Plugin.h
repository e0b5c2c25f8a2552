#pragma once

#include "engine/IPlugin.h"

namespace ateliq
{

/// What every kind of mini plugin has in common: a library, and an object with controls and presets.
template <typename Object>
class Plugin : public IPlugin
{
public:
    explicit Plugin (Library::ShowWarning);
    ~Plugin() override;

    // These two call the object directly.
    void onControl (int index, float value) override;
    void onPreset (int index) override;

    MiniPlugin::Parameters* getParameters() final;
    int getNumParameters() const final { return MiniPlugin::maxControls; }
    float getParameter (unsigned index, bool normalised) const final;
    void setParameter (unsigned index, float value, bool normalised) final;
    juce::String getParameterName (unsigned index) const final;
    juce::String getParameterText (unsigned index) const final;

    Library* getLibrary() final { return &library; }
    bool isLoaded() const final { return effect != nullptr; }
    void unloadMiniPlugin() final;
    bool reloadMiniPlugin() final { return loadMiniPlugin (nullptr, false); }
    void getPluginList (juce::StringArray& names) const final { library.listPlugins (names); }

    void resetError() final { library.error = Library::Error::none; }
    Library::Error getError() const final { return library.error; }

    int getNumPresets() const final;
    void setCurrentPreset (int index) final;
    juce::String getPresetName (int index) const final;
    void getPresetList (juce::StringArray&) const final;

    void setSampleRate (float) override;
    void getBackground (juce::Image&) final;

    const MiniPlugin::Effect* getEffect() const final { return effect; }
    MiniPlugin::Effect* getEffect() final { return effect; }
    bool isEffect() const final { return getEffect() != nullptr; }

    const MiniPlugin::Synth* getSynth() const final { return dynamic_cast<const MiniPlugin::Synth*> (effect); }
    MiniPlugin::Synth* getSynth() final { return dynamic_cast<MiniPlugin::Synth*> (effect); }
    bool isSynth() const final { return getSynth() != nullptr; }

protected:
    /// After a crash the object is left alone until someone has seen the error and reset it.
    bool isRunning() const { return effect != nullptr && library.error != Library::Error::crashed; }

    /// Made and destroyed by the library.
    Object* effect = nullptr;
    Library library;

private:
    MiniPlugin::Control* findControl (unsigned index) const;
    MiniPlugin::Preset* findPreset (int index) const;

    template <typename Call>
    void guard (Call&&);
};

extern template class Plugin<MiniPlugin::Effect>;

} // namespace ateliq
