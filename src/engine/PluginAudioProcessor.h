#pragma once

#include "engine/AudioDebugBuffer.h"
#include "engine/Automation.h"
#include "engine/DemoSong.h"
#include "engine/Gate.h"
#include "engine/IPlugin.h"
#include "engine/Recorder.h"
#include "engine/Transport.h"
#include "engine/ValueKeeper.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace ateliq
{

class EffectPlugin;
class HostParameter;
class ProcessorWindow;

/// What the host talks to: runs the mini plugin on every block and stands in for it while there is none.
///
/// The host may call the parameter, program and state functions from any thread. Everything else is for the message
/// thread unless it says otherwise. Only loading and unloading wait for a block to end, so stop a debugger that may be
/// holding one before calling those. Restoring a state that names another mini plugin than the one running unloads
/// that one too, or has the window do it; and the window opens the song's project.
class PluginAudioProcessor final : public juce::AudioProcessor, private juce::ChangeListener
{
public:
    using WindowFactory = std::function<std::unique_ptr<juce::AudioProcessorEditor> (PluginAudioProcessor&)>;
    using PositionInfo = juce::AudioPlayHead::CurrentPositionInfo;

    /// Without a factory there is no window.
    explicit PluginAudioProcessor (IPlugin::Type, WindowFactory = {});
    ~PluginAudioProcessor() override;

    //== The mini plugin ===============================================================================================

    /// The name is UTF-8; null stands for the last one. Values kept for that mini plugin come back, unless a build
    /// has changed their controls, and the host is told the new names, programs and values.
    bool loadMiniPlugin (const char* name, bool quiet);

    /// The values are kept for the saved state and for the next load.
    void unloadMiniPlugin();

    /// The mini plugin last asked for, by a load or by a restored state. Any thread.
    juce::String getPluginName() const { return valueKeeper.getPluginName(); }

    /// True while the mini plugin of that name runs, from the file that is installed for it now.
    bool runsLatest (const juce::String& name);

    EffectPlugin* getEffect() const;

    /// The host object for synth mini plugins, of which the effect edition has none.
    IPlugin* getSynth() const { return nullptr; }

    Library* getLibrary() const { return plugin->getLibrary(); }
    Library::Error getError() const { return plugin->getError(); }
    void resetError() { plugin->resetError(); }
    void getPresetList (juce::StringArray& names) const { plugin->getPresetList (names); }
    void getPluginList (juce::StringArray& names) const { plugin->getPluginList (names); }

    //== Its controls ==================================================================================================

    float getParameter (int index, bool normalised);

    /// Passes a control's move, in its own units, to the mini plugin.
    void onParameter (int index, float value);

    /// Sets a normalised value and tells the host.
    void setParameterNotifyingHost (int index, float value);

    /// Tells the host every control's value. Hosts keep a copy, so call this after writing to the controls directly.
    void announceValues();

    /// Tells the host that the user has changed the song in the window, with a control or a preset. Some hosts count
    /// only their own edits of the parameters as changes, and would otherwise not ask to save it. Loading another
    /// mini plugin says so by itself.
    void markSongChanged();

    // Hooks for the synth edition's wheels.
    void onPitchWheel (int /*value*/) {}
    void onControlChange (int /*controller*/, int /*value*/) {}

    //== The window ====================================================================================================

    /// Keeps loads and unloads on other threads waiting for as long as it lives. Until a window is attached, a restored
    /// song unloads the mini plugin on the host's thread, so a window holds one from its first look at the mini plugin
    /// and hands it to `attachWindow`.
    class LoadingHold
    {
    public:
        explicit LoadingHold (PluginAudioProcessor& processor) : lock (processor.loadingLock) {}

    private:
        std::unique_lock<std::recursive_mutex> lock;
    };

    /// The last thing that the window's constructor does. The window is given the loaded mini plugin's controls, and
    /// from here on the audio thread calls it, and a restored song leaves the unloading to it. Ends the hold.
    void attachWindow (ProcessorWindow&, LoadingHold);
    void attachWindow (ProcessorWindow& window) { attachWindow (window, LoadingHold (*this)); }

    /// The first thing that the window's destructor does. On return the audio thread is out of the window for good.
    /// A block that is held inside the mini plugin is not waited for. Unloading is left to the window.
    void detachWindow (ProcessorWindow&);

    /// False until the host has had audio to run, whatever sample rate it claims.
    bool isPrepared() const { return preparedRate > 0.0; }

    /// The host's position at the last block.
    PositionInfo getLastPosInfo() const;

    //== Test sounds and recording =====================================================================================

    /// Stops the transport and gives it a sound from the resources folder. If that fails, or the name is null, it is
    /// left without one.
    bool loadResource (const char* fileName);
    bool loadResource (const juce::File&);

    // These two return false and change nothing when there is no sample rate yet or the file cannot be written.
    bool startRecording (const juce::File&);
    bool startImpulseCapture (const juce::File&);

    /// Closes the file and leads back to `idle` from every state, a completed capture included. Returns false
    /// if the file lacks some of what was recorded.
    bool stopRecording() { return recorder.stop(); }
    RecordingState getRecordingState() const { return recorder.getState(); }

    //== The synth edition's demo song =================================================================================

    /// Reads a piece from the resources folder.
    void loadMIDI (const char* fileName);
    void loadMIDI (juce::InputStream&);

    void setPosition (double seconds);

    /// Moves to the start of a bar, and sets the controllers as the song left them before it.
    void setCurrentBar (int bar);
    void setCycle (int startBar, int endBar);
    void setAutomation (const Automation&);

    //== juce::AudioProcessor ==========================================================================================

    const juce::String getName() const override { return "Effect Ateliq"; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool silenceInProducesSilenceOut() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }

    bool isBusesLayoutSupported (const BusesLayout&) const override;
    const juce::String getInputChannelName (int index) const override { return juce::String (index + 1); }
    const juce::String getOutputChannelName (int index) const override { return juce::String (index + 1); }
    bool isInputChannelStereoPair (int) const override { return true; }
    bool isOutputChannelStereoPair (int) const override { return true; }

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override { keyboardState.reset(); }
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessor::processBlock;

    bool hasEditor() const override { return windowFactory != nullptr; }
    juce::AudioProcessorEditor* createEditor() override;

    int getNumParameters() override { return plugin->getNumParameters(); }
    float getParameter (int index) override { return getParameter (index, true); }
    void setParameter (int index, float value) override;
    const juce::String getParameterName (int index) override;
    const juce::String getParameterText (int index) override { return juce::String (getParameter (index), 2); }
    using AudioProcessor::getParameterName;
    using AudioProcessor::getParameterText;

    int getNumPrograms() override;
    int getCurrentProgram() override { return currentProgram; }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock&) override;
    void setStateInformation (const void* data, int size) override;

    //==================================================================================================================

    const IPlugin::Type type;

    /// Never null.
    const std::unique_ptr<IPlugin> plugin;

    /// While set, the mini plugin is not run and the test sound goes out alone.
    std::atomic<bool> bypass = false;

    /// A moving average of the time that the mini plugin takes for a block.
    std::atomic<double> processTimeMs = 0.0;

    std::atomic<int> lastUIWidth, lastUIHeight;

    /// The project that a window opened last. It tells apart projects of one name in different folders.
    juce::String lastProjectPath;

    juce::MidiKeyboardState keyboardState;
    DemoSong demoSong;

private:
    juce::TimeSliceThread backgroundThread { "Audio Recorder Thread" };

public:
    /// Plays the test sound or the demo song.
    Transport transportSource { backgroundThread };

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void showWarning (const juce::String& title, const juce::String& text);
    void stopForRestoredSong (bool anotherRuns);
    void followControls();
    size_t countControls();
    void passOnSampleRate();

    void prepareInput (juce::AudioBuffer<float>& hostBuffer);
    void runMiniPlugin (juce::AudioBuffer<float>& hostBuffer);
    void feedWindow (const juce::AudioBuffer<float>& hostBuffer);
    void handleDebug (brumo::Graph*, brumo::Console*);
    void notePosition();

    const WindowFactory windowFactory;
    juce::AudioFormatManager formatManager;
    Recorder recorder { backgroundThread };
    ValueKeeper valueKeeper;
    std::vector<HostParameter*> hostParameters;
    std::atomic<int> currentProgram = 0;

    /// JUCE's own copy may not be read while the host changes it.
    std::atomic<double> preparedRate = 0.0;

    /// Closed for loading and unloading. Meanwhile blocks pass through dry, and other calls find no mini plugin.
    Gate pluginLock;

    /// Held for loading and unloading, which come from the message thread, and from the host's for a restored song
    /// while no window is attached; and by a window that is being made. See `LoadingHold`.
    std::recursive_mutex loadingLock;

    /// The audio thread enters it only after the mini plugin has returned.
    Gate windowLock;
    ProcessorWindow* editor = nullptr;

    AudioDebugBuffer input { 2, 0 };

    juce::SpinLock positionLock;
    PositionInfo lastPosInfo;
};

} // namespace ateliq
