#pragma once

#include "engine/AudioDebugBuffer.h"

#include <brumo/graph.h>
#include <miniplugin/records.h>

#include <span>
#include <string_view>

namespace ateliq
{

/// What the processor needs of its window. See `PluginAudioProcessor::attachWindow`.
class ProcessorWindow
{
public:
    /// Offers a block to the analysers, on the audio thread. Channel 0 holds the output mixed down to mono.
    /// The debug audio is empty when there is none, and never longer than the block.
    virtual void analyse (const AudioDebugBuffer&, std::span<const float> debugAudio, float sampleRate) = 0;

    // These two come from the audio thread after a block and from the message thread after a load, never from both
    // at once. What they are given lives only as long as the call.

    /// A graph that has content. Its dirty flag is cleared afterwards.
    virtual void updateGraph (const brumo::Graph&) = 0;
    virtual void postToConsole (std::string_view text) = 0;

    /// A restored song names another mini plugin than the one running or last asked for. From any thread; the window
    /// stops the one running, and opens the song's project, on the message thread.
    virtual void followSong() = 0;

    // The rest come from the message thread.

    /// The test sound has started or stopped.
    virtual void setPlaybackState (bool playing) = 0;

    /// Rebuilds the controls from a block, or from an empty one for null.
    virtual void setParameters (MiniPlugin::Parameters*) = 0;

    /// Puts up a warning box, and returns without waiting for it.
    virtual void showWarning (const juce::String& title, const juce::String& text) = 0;

protected:
    ~ProcessorWindow() = default;
};

} // namespace ateliq
