#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace ateliq::test
{

/// One instance of a built plug-in, as a host has it. `process` may be called on a thread of its own.
class Host
{
public:
    static constexpr int maximumBlockSize = 8192;

    virtual ~Host() = default;

    /// In place, in stereo.
    virtual void process (juce::AudioBuffer<float>&) = 0;

    virtual int getNumParameters() = 0;
    virtual juce::String getParameterName (int index) = 0;

    /// The host's own copy of the value.
    virtual float getParameter (int index) = 0;

    /// Reaches the plug-in with the next block.
    virtual void setParameter (int index, float value) = 0;

    virtual juce::MemoryBlock saveState() = 0;
    virtual void restoreState (const juce::MemoryBlock&) = 0;

    /// The window lives on the message loop, so a test has to run that.
    virtual void openWindow() = 0;
    virtual void closeWindow() = 0;

    /// Where the open window's top left corner is on the screen.
    virtual juce::Point<int> getWindowPosition() = 0;

    /// How often the plug-in has said that the song has changed, in the ways that hosts take for that: a state
    /// change for an LV2, an edit of a parameter's value or a mark for saving for a VST3.
    virtual int countSongChanges() = 0;
};

// These throw when the bundle cannot be loaded.
std::unique_ptr<Host> hostLv2 (const juce::File& bundle, double sampleRate);
std::unique_ptr<Host> hostVst3 (const juce::File& bundle, double sampleRate);

} // namespace ateliq::test
