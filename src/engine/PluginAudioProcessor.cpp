#include "engine/PluginAudioProcessor.h"

#include "engine/EffectPlugin.h"
#include "engine/HostParameter.h"
#include "engine/ProcessorWindow.h"
#include "engine/Records.h"
#include "engine/TestSounds.h"
#include "platform/Paths.h"

namespace ateliq
{
namespace
{

int scaledForDesktop (int size)
{
    return static_cast<int> (static_cast<float> (size) * juce::Desktop::getInstance().getGlobalScaleFactor());
}

/// What each of the host's parameters stands for until the song's mini plugin is back, by index, as far as the state
/// tells: the host's values, or in an older state, the controls' values in the order in which they were saved, which
/// is all that there is to go by. The parameters beyond are left as the host has them.
std::vector<float> hostValuesOf (const SavedState& state, size_t parameterCount)
{
    std::vector<float> values;

    if (state.parameterValues)
    {
        values = *state.parameterValues;

        // The zeros at the end are left out of the state.
        values.resize (parameterCount, 0.0f);
    }
    else
    {
        for (const auto& value : state.values)
            values.push_back (value.normalised);

        values.resize (std::min (values.size(), parameterCount));
    }

    return values;
}

} // namespace

PluginAudioProcessor::PluginAudioProcessor (IPlugin::Type edition, WindowFactory factory)
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo())
                          .withOutput ("Output", juce::AudioChannelSet::stereo())),
      type (edition),
      plugin (createEffect ([this] (auto& title, auto& text) { showWarning (title, text); })),
      lastUIWidth (scaledForDesktop (400)),
      lastUIHeight (scaledForDesktop (250)),
      windowFactory (std::move (factory))
{
    for (auto index = 0; index < plugin->getNumParameters(); ++index)
        addParameter (hostParameters.emplace_back (new HostParameter (index, *plugin, pluginLock)));

    valueKeeper.setPluginName (defaultPluginName);
    followControls();

    formatManager.registerBasicFormats();
    backgroundThread.startThread();

    if (type == IPlugin::Type::effect)
        loadResource (TestSounds::sounds.front());
}

PluginAudioProcessor::~PluginAudioProcessor()
{
    jassert (editor == nullptr);

    stopRecording();
    unloadMiniPlugin();
}

bool PluginAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    return layout.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
           && layout.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void PluginAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    preparedRate = sampleRate;

    if (const Gate::Pass pass { pluginLock })
        passOnSampleRate();

    keyboardState.reset();
    transportSource.prepareToPlay (sampleRate);
    input.setSize (input.getNumChannels(), std::max (maximumBlockSize, 0), false, true);

    // An LV2 host cannot ask for values. Until it is told, it believes the zeros in the manifest.
    if (wrapperType == wrapperType_LV2)
        announceValues();
}

void PluginAudioProcessor::passOnSampleRate()
{
    if (const auto rate = preparedRate.load(); rate > 0.0)
        plugin->setSampleRate (static_cast<float> (rate));
}

//== The mini plugin ===================================================================================================

bool PluginAudioProcessor::runsLatest (const juce::String& name)
{
    const Gate::Pass pass (pluginLock);
    return pass && plugin->isLoaded() && getLibrary()->name == name && getLibrary()->isCurrent();
}

bool PluginAudioProcessor::loadMiniPlugin (const char* name, bool quiet)
{
    auto loaded = false, renamed = false;

    {
        const std::scoped_lock loading (loadingLock);
        const Gate::Closure closed (pluginLock);
        unloadMiniPlugin();
        renamed = name != nullptr && valueKeeper.setPluginName (juce::String::fromUTF8 (name));

        passOnSampleRate();
        loaded = plugin->loadMiniPlugin (name, quiet);
        followControls();

        // Automation goes on while the window is closed, but what was meant for one mini plugin is not for another.
        for (auto* parameter : hostParameters)
        {
            if (renamed)
                parameter->forgetMove();
            else if (loaded)
                parameter->catchUp();
        }

        if (loaded)
        {
            brumo::Graph* graph = nullptr;
            brumo::Console* console = nullptr;
            plugin->getDebugData (nullptr, &graph, &console);
            handleDebug (graph, console);
        }
    }

    updateHostDisplay (
        ChangeDetails().withParameterInfoChanged (true).withProgramChanged (true).withNonParameterStateChanged (
            renamed));
    announceValues();
    return loaded;
}

void PluginAudioProcessor::unloadMiniPlugin()
{
    // Reading a value is what makes its parameter go on showing it.
    for (const auto* parameter : hostParameters)
        parameter->getValue();

    const std::scoped_lock loading (loadingLock);
    const Gate::Closure closed (pluginLock);
    valueKeeper.letGo();
    plugin->unloadMiniPlugin();
}

void PluginAudioProcessor::followControls()
{
    if (auto* controls = plugin->getParameters())
        valueKeeper.follow (getLibrary()->name, *controls);
}

EffectPlugin* PluginAudioProcessor::getEffect() const
{
    return dynamic_cast<EffectPlugin*> (plugin.get());
}

//== Its controls and presets ==========================================================================================

float PluginAudioProcessor::getParameter (int index, bool normalised)
{
    const Gate::Pass pass (pluginLock);
    return pass ? plugin->getParameter (static_cast<unsigned> (index), normalised) : 0.0f;
}

void PluginAudioProcessor::setParameter (int index, float value)
{
    if (auto* parameter = getParameters()[index])
        parameter->setValue (value);
}

void PluginAudioProcessor::setParameterNotifyingHost (int index, float value)
{
    if (auto* parameter = getParameters()[index])
        parameter->setValueNotifyingHost (value);
}

const juce::String PluginAudioProcessor::getParameterName (int index)
{
    const Gate::Pass pass (pluginLock);
    return pass ? plugin->getParameterName (static_cast<unsigned> (index)) : juce::String();
}

void PluginAudioProcessor::onParameter (int index, float value)
{
    if (const Gate::Pass pass { pluginLock })
        plugin->onControl (index, value);
}

size_t PluginAudioProcessor::countControls()
{
    const Gate::Pass pass (pluginLock);
    return pass && plugin->isLoaded() ? controlsOf (*plugin->getParameters()).size() : 0;
}

void PluginAudioProcessor::announceValues()
{
    // Outside the gate, as the host may answer by calling anything.
    for (auto* parameter : std::span (hostParameters).first (countControls()))
        parameter->announce();
}

void PluginAudioProcessor::markSongChanged()
{
    updateHostDisplay (ChangeDetails().withNonParameterStateChanged (true));
}

int PluginAudioProcessor::getNumPrograms()
{
    const Gate::Pass pass (pluginLock);
    return pass ? plugin->getNumPresets() : 0;
}

void PluginAudioProcessor::setCurrentProgram (int index)
{
    currentProgram = index;

    if (const Gate::Pass pass { pluginLock })
        plugin->setCurrentPreset (index);

    announceValues();
}

const juce::String PluginAudioProcessor::getProgramName (int index)
{
    const Gate::Pass pass (pluginLock);
    return pass ? plugin->getPresetName (index) : "Invalid";
}

//== The saved state ===================================================================================================

void PluginAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    std::vector<std::optional<float>> moves;
    std::vector<float> values;

    for (const auto* parameter : hostParameters)
    {
        moves.push_back (parameter->getMissedMove());
        values.push_back (parameter->getValue());
    }

    auto state = valueKeeper.save (moves);
    state.uiWidth = lastUIWidth.load();
    state.uiHeight = lastUIHeight.load();
    state.parameterValues = std::move (values);
    state.writeTo (destination);
}

void PluginAudioProcessor::setStateInformation (const void* data, int size)
{
    const auto state = SavedState::read (data, size);

    if (! state)
        return;

    lastUIWidth = state->uiWidth.value_or (lastUIWidth);
    lastUIHeight = state->uiHeight.value_or (lastUIHeight);

    {
        // The song is to be heard through its own mini plugin, or through none until a window loads that. A load
        // meanwhile would change which one is running.
        const std::scoped_lock loading (loadingLock);
        const auto renamed = state->pluginName != valueKeeper.getPluginName();

        // The window opens the song's project even while the one that it shows runs nothing, as it was never built.
        if (const auto anotherRuns = valueKeeper.restore (*state); anotherRuns || renamed)
            stopForRestoredSong (anotherRuns);
    }

    // The song's mini plugin would tell the host of its controls when it loads, as if the window changed the song. So
    // the host learns now of the values that the parameters of those controls are to have. Of the others, it learns
    // only what has changed.
    const auto values = hostValuesOf (*state, hostParameters.size());
    const auto savedControls = state->controlAttributes ? state->controlAttributes->size() : state->values.size();

    for (auto index = countControls(); index < values.size(); ++index)
        if (hostParameters[index]->standIn (values[index]) || index < savedControls)
            hostParameters[index]->announce();

    announceValues();
}

void PluginAudioProcessor::stopForRestoredSong (bool anotherRuns)
{
    {
        // The window has the mini plugin's controls, and perhaps a debugger in it, so it unloads on its own thread.
        const Gate::Pass pass (windowLock);

        if (pass && editor != nullptr)
            return editor->followSong();
    }

    if (anotherRuns)
        unloadMiniPlugin();
}

//== The window ========================================================================================================

juce::AudioProcessorEditor* PluginAudioProcessor::createEditor()
{
    return hasEditor() ? windowFactory (*this).release() : nullptr;
}

void PluginAudioProcessor::attachWindow (ProcessorWindow& window, LoadingHold)
{
    window.setParameters (plugin->getParameters());

    // Not in the constructor, which a host may call on a thread other than the message thread.
    transportSource.addChangeListener (this);

    const Gate::Closure closed (windowLock);
    editor = &window;
}

void PluginAudioProcessor::detachWindow (ProcessorWindow& window)
{
    if (editor != &window)
        return;

    // No message may be left to arrive while the host deletes the processor.
    transportSource.removeChangeListener (this);
    transportSource.dispatchPendingMessages();

    const Gate::Closure closed (windowLock);
    editor = nullptr;
}

void PluginAudioProcessor::showWarning (const juce::String& title, const juce::String& text)
{
    if (editor != nullptr)
        editor->showWarning (title, text);
}

void PluginAudioProcessor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    editor->setPlaybackState (transportSource.isPlaying());
}

PluginAudioProcessor::PositionInfo PluginAudioProcessor::getLastPosInfo() const
{
    const juce::SpinLock::ScopedLockType locked (positionLock);
    return lastPosInfo;
}

//== Test sounds and recording =========================================================================================

bool PluginAudioProcessor::loadResource (const char* fileName)
{
    if (fileName == nullptr)
        return transportSource.setSource (nullptr);

    return loadResource (platform::resourcesFolder().getChildFile (juce::String::fromUTF8 (fileName)));
}

bool PluginAudioProcessor::loadResource (const juce::File& file)
{
    // Something that is not a plain file has no size, and might keep us waiting.
    return transportSource.setSource (
        std::unique_ptr<juce::AudioFormatReader> (file.getSize() > 0 ? formatManager.createReaderFor (file) : nullptr));
}

bool PluginAudioProcessor::startRecording (const juce::File& file)
{
    return recorder.start (Recorder::Take::output, file, preparedRate);
}

bool PluginAudioProcessor::startImpulseCapture (const juce::File& file)
{
    return recorder.start (Recorder::Take::impulseResponse, file, preparedRate);
}

} // namespace ateliq
