#pragma once

#include "engine/AudioDebugBuffer.h"
#include "engine/Gate.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace ateliq
{

enum class RecordingState {
    idle,
    armed, ///< Waiting for the first signal.
    recording,
    impulseRequested,
    recordingImpulse,
    impulseComplete ///< The file is closed and can be read. Stopping leads back to `idle`.
};

/// Writes the output to a WAV file: all of it, or the response to an impulse. The disk is left to a background thread.
class Recorder final : private juce::TimeSliceClient
{
public:
    explicit Recorder (juce::TimeSliceThread& writingThread);
    ~Recorder() override;

    enum class Take { output, impulseResponse };

    /// Replaces the running recording. If the file cannot be written, that one goes on and the result is false.
    bool start (Take, const juce::File&, double sampleRate);

    /// Closes the file, and returns false if it lacks some of the take because the disk was full or too slow.
    /// Any thread but the audio thread.
    bool stop();

    RecordingState getState() const { return recordingState; }

    // The rest is for the audio thread, which is never inside the recorder while the mini plugin runs.

    /// While this holds, the test sound is kept out of the input.
    bool isCapturingImpulse() const { return recordingState >= RecordingState::impulseRequested; }

    /// Adds the impulse to the input if it is due.
    void injectImpulse (AudioDebugBuffer& input) noexcept;

    /// Records a block, and turns it down if it is part of an impulse response. A host that renders `offline` may
    /// outrun the disk, and is made to wait for it.
    void record (const AudioDebugBuffer& input, juce::AudioBuffer<float>& output, bool offline) noexcept;

private:
    int useTimeSlice() override;
    void write (const juce::AudioBuffer<float>&, bool offline) noexcept;
    void closeFile();

    juce::TimeSliceThread& thread;
    std::atomic<RecordingState> recordingState = RecordingState::idle;
    std::atomic<bool> responseHasEnded = false;

    std::mutex controlLock;
    Gate writerLock;
    std::unique_ptr<juce::AudioFormatWriter::ThreadedWriter> threadedWriter;
    double sampleRate = 0.0, recordedSamples = 0.0, lastLoud = 0.0;

    juce::File file;
    juce::int64 headerBytes = 0;
    bool isFileWhole = true;
};

} // namespace ateliq
