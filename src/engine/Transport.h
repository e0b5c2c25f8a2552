#pragma once

#include "engine/Gate.h"
#include "engine/LoopStream.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace ateliq
{

/// Plays a sound file in a loop, in stereo and at the host's rate. It sends a change message when it starts or stops.
///
/// JUCE's own transport would have the audio thread wait for the disk, and `stop` wait for the audio thread. Here a
/// background thread reads ahead, and nothing waits for a block that may never come.
class Transport final : public juce::ChangeBroadcaster, private juce::TimeSliceClient
{
public:
    explicit Transport (juce::TimeSliceThread& readingThread);
    ~Transport() override;

    /// Stops, and takes another sound or none. Returns whether there is one to play.
    bool setSource (std::unique_ptr<juce::AudioFormatReader>);

    /// Plays on from where it stands. Without a sound it stays stopped.
    void start();

    /// The next block fades out.
    void stop();

    bool isPlaying() const { return playing; }

    /// In seconds. It keeps playing if it was.
    void setPosition (double);
    double getCurrentPosition() const;

    void prepareToPlay (double sampleRate);

    /// Replaces the buffer's contents, with silence when stopped. This alone is for the audio thread. A host that
    /// renders `offline` may outrun the background thread, and is made to do the reading itself.
    void render (juce::AudioBuffer<float>&, bool offline) noexcept;

private:
    bool readAhead();
    int useTimeSlice() override;

    juce::TimeSliceThread& thread;
    std::atomic<bool> playing = false;

    // The audio thread reaches the stream through the gate, and whoever may wait through the mutex.
    Gate transportLock;
    mutable std::mutex lock;
    std::unique_ptr<LoopStream> stream;
    double sampleRate = 44100.0;

    /// Whether the last block was played, and so the next one has to fade out.
    bool sounding = false;
};

} // namespace ateliq
