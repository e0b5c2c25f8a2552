#include "engine/Recorder.h"

#include <thread>
#include <utility>

namespace ateliq
{
namespace
{

constexpr auto numChannels = 2;
constexpr auto bitsPerSample = 16;
constexpr auto bytesPerFrame = numChannels * bitsPerSample / 8;
constexpr auto streamBufferBytes = 32768;
constexpr auto writerBufferSamples = 32768;

/// An impulse response has ended once it has stayed at or below this level for a second.
constexpr auto quietLevel = 0.01f;

/// A full-scale click is no pleasure to hear.
constexpr auto impulseMonitorGain = 0.1f;

constexpr auto pollMilliseconds = 10;

std::unique_ptr<juce::AudioFormatWriter> createWriter (const juce::File& file, double sampleRate)
{
    if (sampleRate <= 0.0 || file == juce::File() || file.isDirectory() || ! file.deleteFile())
        return {};

    auto stream = file.createOutputStream (streamBufferBytes);

    if (stream == nullptr)
        return {};

    std::unique_ptr<juce::AudioFormatWriter> writer (
        juce::WavAudioFormat().createWriterFor (stream.get(), sampleRate, numChannels, bitsPerSample, {}, 0));

    if (writer != nullptr)
    {
        // The writer owns the stream now. A full disk shows only once the header has left the stream's buffer.
        auto* owned = stream.release();
        owned->flush();

        if (file.getSize() == owned->getPosition())
            return writer;
    }

    file.deleteFile();
    return {};
}

} // namespace

Recorder::Recorder (juce::TimeSliceThread& writingThread) : thread (writingThread) {}

Recorder::~Recorder()
{
    stop();
}

bool Recorder::start (Take take, const juce::File& newFile, double rate)
{
    auto writer = createWriter (newFile, rate);

    if (writer == nullptr)
        return false;

    const std::scoped_lock locked (controlLock);
    thread.removeTimeSliceClient (this);

    const Gate::Closure closed (writerLock);
    file = newFile;
    headerBytes = file.getSize();
    threadedWriter =
        std::make_unique<juce::AudioFormatWriter::ThreadedWriter> (writer.release(), thread, writerBufferSamples);
    sampleRate = rate;
    recordedSamples = lastLoud = 0.0;
    responseHasEnded = false;
    isFileWhole = true;
    recordingState = take == Take::output ? RecordingState::armed : RecordingState::impulseRequested;

    if (take == Take::impulseResponse)
        thread.addTimeSliceClient (this);

    return true;
}

bool Recorder::stop()
{
    const std::scoped_lock locked (controlLock);

    // This waits for the background thread, should it be closing the file just now.
    thread.removeTimeSliceClient (this);

    const Gate::Closure closed (writerLock);
    closeFile();
    recordingState = RecordingState::idle;
    return std::exchange (isFileWhole, true);
}

void Recorder::closeFile()
{
    if (threadedWriter == nullptr)
        return;

    // The writer keeps its failures to itself, so the file's size has to tell.
    threadedWriter.reset();
    isFileWhole = file.getSize() == headerBytes + bytesPerFrame * static_cast<juce::int64> (recordedSamples);
}

int Recorder::useTimeSlice()
{
    if (! responseHasEnded)
        return pollMilliseconds;

    const Gate::Closure closed (writerLock);
    closeFile();
    recordingState = RecordingState::impulseComplete;
    return -1;
}

void Recorder::injectImpulse (AudioDebugBuffer& input) noexcept
{
    const Gate::Pass pass (writerLock);

    if (! pass || recordingState != RecordingState::impulseRequested || input.getNumSamples() == 0)
        return;

    for (auto channel = 0; channel < numChannels; ++channel)
        input.addSample (channel, 0, 1.0f);

    recordingState = RecordingState::recordingImpulse;
}

void Recorder::record (const AudioDebugBuffer& input, juce::AudioBuffer<float>& output, bool offline) noexcept
{
    const Gate::Pass pass (writerLock);

    if (! pass || threadedWriter == nullptr)
        return;

    const auto length = output.getNumSamples();

    if (recordingState == RecordingState::armed && input.getMagnitude (0, length) > 0.0f)
        recordingState = RecordingState::recording;

    if (recordingState == RecordingState::recording)
        write (output, offline);

    if (recordingState != RecordingState::recordingImpulse || responseHasEnded)
        return;

    write (output, offline);

    if (output.getMagnitude (0, length) > quietLevel)
        lastLoud = recordedSamples;
    else if (recordedSamples >= lastLoud + sampleRate)
        responseHasEnded = true;

    output.applyGain (impulseMonitorGain);
}

void Recorder::write (const juce::AudioBuffer<float>& block, bool offline) noexcept
{
    // The writer takes all that it is offered or nothing, so a piece must fit in its buffer.
    constexpr auto longestPiece = writerBufferSamples / 4;

    for (auto start = 0; start < block.getNumSamples(); start += longestPiece)
    {
        const float* channels[] { block.getReadPointer (0, start), block.getReadPointer (1, start) };
        const auto length = std::min (longestPiece, block.getNumSamples() - start);

        while (! threadedWriter->write (channels, length) && offline)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    recordedSamples += block.getNumSamples();
}

} // namespace ateliq
