// The way of one block through the processor. All of this runs on the audio thread.

#include "engine/PluginAudioProcessor.h"

#include "engine/ProcessorWindow.h"

#include <brumo/console.h>

#include <algorithm>

namespace ateliq
{

void PluginAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    keyboardState.processNextMidiBuffer (midi, 0, buffer.getNumSamples(), true);

    // Held to the end, because the debug data that the window is given lies inside the mini plugin.
    const Gate::Pass pass (pluginLock);

    if (! pass || buffer.getNumChannels() < 2)
        return;

    passOnSampleRate();
    prepareInput (buffer);

    if (! bypass)
        runMiniPlugin (buffer);

    recorder.record (input, buffer, isNonRealtime());
    feedWindow (buffer);
    notePosition();
}

void PluginAudioProcessor::prepareInput (juce::AudioBuffer<float>& hostBuffer)
{
    input = hostBuffer;

    if (recorder.isCapturingImpulse())
    {
        recorder.injectImpulse (input);
        return;
    }

    // The test sound is rendered into the host's buffer, where it stays if the mini plugin is bypassed.
    transportSource.render (hostBuffer, isNonRealtime());

    for (const auto channel : { 0, 1 })
        input.addFrom (channel, 0, hostBuffer, channel, 0, hostBuffer.getNumSamples());
}

void PluginAudioProcessor::runMiniPlugin (juce::AudioBuffer<float>& hostBuffer)
{
    constexpr auto smoothing = 0.2;

    // A learner's filter or echo fades towards 0 for ever, and the last of those numbers are very slow to work with.
    const juce::ScopedNoDenormals noDenormals;

    hostBuffer.clear();
    float* const outputs[] { hostBuffer.getWritePointer (0), hostBuffer.getWritePointer (1),
                             input.getWritePointer (input.getDebugChannel()) };

    const auto start = juce::Time::getMillisecondCounterHiRes();
    plugin->process (input.getArrayOfReadPointers(), outputs, hostBuffer.getNumSamples());
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    const auto average = processTimeMs.load();
    processTimeMs = average + (elapsed - average) * smoothing;
}

void PluginAudioProcessor::feedWindow (const juce::AudioBuffer<float>& output)
{
    const float* debugAudio = nullptr;
    brumo::Graph* graph = nullptr;
    brumo::Console* console = nullptr;
    const auto debugCount = plugin->getDebugData (&debugAudio, &graph, &console);

    const Gate::Pass pass (windowLock);

    if (! pass || editor == nullptr)
        return;

    const auto length = output.getNumSamples();
    input.copyFrom (0, 0, output.getReadPointer (0), length, 0.5f);
    input.addFrom (0, 0, output.getReadPointer (1), length, 0.5f);

    const auto debugLength = debugAudio != nullptr ? std::clamp (debugCount, 0, length) : 0;
    editor->analyse (input, { debugAudio, static_cast<size_t> (debugLength) }, static_cast<float> (preparedRate));

    handleDebug (graph, console);
}

void PluginAudioProcessor::handleDebug (brumo::Graph* graph, brumo::Console* console)
{
    if (editor == nullptr)
        return;

    if (graph != nullptr && graph->hasContent())
    {
        editor->updateGraph (*graph);
        graph->dirty = false;
    }

    if (console != nullptr && console->length != 0)
    {
        char text[brumo::Console::capacity + 1];

        if (const auto length = console->take (text); length > 0)
            editor->postToConsole ({ text, length });
    }
}

void PluginAudioProcessor::notePosition()
{
    PositionInfo position;

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    if (auto* head = getPlayHead(); head == nullptr || ! head->getCurrentPosition (position))
        position.resetToDefault();
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    // If the window is reading it just now, the next block will do.
    if (const juce::SpinLock::ScopedTryLockType locked (positionLock); locked.isLocked())
        lastPosInfo = position;
}

} // namespace ateliq
