/*
 * Plays a looping stream that a background thread keeps filled while the audio thread pulls blocks
 * from it. Callers that swap or restart the stream take the mutex first and then close the gate,
 * whereas filling takes the mutex alone. An atomic flag says whether to play, and each block that
 * passes the gate compares it with the last to choose between sound, a fade and silence.
 */
#include "engine/Transport.h"

#include <utility>

namespace ateliq
{

Transport::Transport (juce::TimeSliceThread& readingThread) : thread (readingThread)
{
    thread.addTimeSliceClient (this);
}

Transport::~Transport()
{
    thread.removeTimeSliceClient (this);
}

bool Transport::setSource (std::unique_ptr<juce::AudioFormatReader> reader)
{
    stop();

    const std::scoped_lock locked (lock);
    const Gate::Closure closed (transportLock);
    stream.reset();
    sounding = false;

    if (reader != nullptr && LoopStream::canPlay (*reader))
        stream = std::make_unique<LoopStream> (std::move (reader), sampleRate);

    return stream != nullptr;
}

void Transport::start()
{
    const std::scoped_lock locked (lock);

    if (stream != nullptr && ! playing.exchange (true))
        sendChangeMessage();
}

void Transport::stop()
{
    if (playing.exchange (false))
        sendChangeMessage();
}

void Transport::setPosition (double seconds)
{
    const std::scoped_lock locked (lock);
    const Gate::Closure closed (transportLock);
    sounding = false;

    if (stream != nullptr)
        stream->restart (seconds, sampleRate);
}

double Transport::getCurrentPosition() const
{
    const std::scoped_lock locked (lock);
    return stream != nullptr ? stream->getPosition() : 0.0;
}

void Transport::prepareToPlay (double rate)
{
    const std::scoped_lock locked (lock);

    // The exchange stores a new rate even without a stream, so that a sound set later starts with
    // it.
    if (rate <= 0.0 || std::exchange (sampleRate, rate) == rate || stream == nullptr)
        return;

    const Gate::Closure closed (transportLock);
    stream->restart (stream->getPosition(), rate);
}

void Transport::render (juce::AudioBuffer<float>& buffer, bool offline) noexcept
{
    constexpr auto fadeFrames = 256;

    // This comes before the pass, because filling takes the mutex, which other threads hold while
    // they close the gate.
    while (offline && playing && readAhead())
        continue;

    buffer.clear();
    const Gate::Pass pass (transportLock);

    if (! pass || stream == nullptr || buffer.getNumSamples() == 0)
        return;

    const auto wasSounding = std::exchange (sounding, playing.load());

    if (sounding)
    {
        stream->pull (buffer, buffer.getNumSamples());
    }
    else if (wasSounding)
    {
        // A block of 512 fades over its first 256 frames and stays silent after them, while one of
        // 64 fades within its 64.
        const auto length = std::min (fadeFrames, buffer.getNumSamples());
        stream->pull (buffer, length);
        buffer.applyGainRamp (0, length, 1.0f, 0.0f);
    }
}

bool Transport::readAhead()
{
    const std::scoped_lock locked (lock);
    return stream != nullptr && stream->fill();
}

int Transport::useTimeSlice()
{
    constexpr auto restMilliseconds = 100;
    return readAhead() ? 0 : restMilliseconds;
}

} // namespace ateliq
