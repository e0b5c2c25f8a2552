/*
 * Loads a plug-in bundle into the test process and drives it through JUCE as a host would. The
 * constructor scans the bundle, creates the first plug-in found and prepares it, or throws, so the
 * other methods can rely on an instance. Audio, parameters, state and the editor window all go
 * through that instance, while a listener on it counts the changes that it reports.
 */
#include "Host.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <stdexcept>

namespace ateliq::test
{
namespace
{

/// Hears the plug-in's edits of its parameters, and its marks for saving, through JUCE's component handler.
class SongChanges final : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++count; }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.nonParameterStateChanged)
            ++count;
    }

    // Atomic, because the callbacks may come on another thread than the one that reads it.
    std::atomic<int> count = 0;
};

class Vst3Host final : public Host
{
public:
    Vst3Host (const juce::File& bundle, double sampleRate)
    {
        juce::AudioPluginFormatManager formats;
        formats.addDefaultFormats();

        juce::OwnedArray<juce::PluginDescription> found;
        formats.getFormat (0)->findAllTypesForFile (found, bundle.getFullPathName());
        // Stands as the message if the scan finds nothing; otherwise createPluginInstance puts its
        // own reason here when it fails.
        juce::String error = "There is no plug-in in " + bundle.getFullPathName();

        if (! found.isEmpty())
            instance = formats.createPluginInstance (*found[0], sampleRate, maximumBlockSize, error);

        if (instance == nullptr)
            throw std::runtime_error (error.toStdString());

        instance->prepareToPlay (sampleRate, maximumBlockSize);
        // Comes last, so that changes reported while the plug-in loads and prepares are not
        // counted.
        instance->addListener (&songChanges);
    }

    ~Vst3Host() override
    {
        // The editor must go before its processor, and the listener must be taken off while it
        // still exists: songChanges is destroyed before instance.
        closeWindow();
        instance->removeListener (&songChanges);
        instance->releaseResources();
    }

    void process (juce::AudioBuffer<float>& buffer) override
    {
        juce::MidiBuffer midi;
        instance->processBlock (buffer, midi);
    }

    // The index of the bypass equals the number of parameters before it: at index 5, ours are 0 to
    // 4.
    int getNumParameters() override
    {
        // The format's own parameters come after ours, beginning with its bypass.
        return instance->getBypassParameter()->getParameterIndex();
    }

    juce::String getParameterName (int index) override { return instance->getParameters()[index]->getName (100); }
    float getParameter (int index) override { return instance->getParameters()[index]->getValue(); }
    void setParameter (int index, float value) override { instance->getParameters()[index]->setValue (value); }

    juce::MemoryBlock saveState() override
    {
        juce::MemoryBlock state;
        instance->getStateInformation (state);
        return state;
    }

    void restoreState (const juce::MemoryBlock& state) override
    {
        instance->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    }

    void openWindow() override
    {
        window.reset (instance->createEditorIfNeeded());

        if (window == nullptr)
            throw std::runtime_error ("The plug-in has no window");

        window->addToDesktop (0);
        window->setVisible (true);
    }

    void closeWindow() override { window.reset(); }
    juce::Point<int> getWindowPosition() override { return window->getScreenPosition(); }
    int countSongChanges() override { return songChanges.count; }

private:
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<juce::AudioProcessorEditor> window;
    SongChanges songChanges;
};

} // namespace

std::unique_ptr<Host> hostVst3 (const juce::File& bundle, double sampleRate)
{
    return std::make_unique<Vst3Host> (bundle, sampleRate);
}

} // namespace ateliq::test
