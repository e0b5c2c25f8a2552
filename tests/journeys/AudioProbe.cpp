/*
 * Plays a sine into a host through one JACK client and records the host's output through another.
 * JACK calls play and record on its own threads, block by block, once open has activated the
 * clients. After connect has linked the ports, listen asks for a new recording and waits until
 * record has filled it. The recording and its count of frames are shared under a lock.
 */
#include "journeys/AudioProbe.h"

#include "support/Wait.h"

#include <unistd.h>

namespace ateliq::test
{

std::unique_ptr<AudioProbe> AudioProbe::open()
{
    // Journey tries again until the server is up, and JACK would print errors for the failed
    // attempts.
    jack_set_error_function ([] (const char*) {});
    std::unique_ptr<AudioProbe> probe (new AudioProbe);

    const auto openEnd = [&] (End& end, const std::string& name, JackPortFlags direction, JackProcessCallback process)
    {
        // The name of a client's socket is shared by all servers on the machine.
        end.client = jack_client_open ((name + std::to_string (::getpid())).c_str(), JackNoStartServer, nullptr);

        if (end.client == nullptr)
            return false;

        end.ports = { jack_port_register (end.client, "left", JACK_DEFAULT_AUDIO_TYPE, direction, 0),
                      jack_port_register (end.client, "right", JACK_DEFAULT_AUDIO_TYPE, direction, 0) };

        // The callback has to be set before the client is activated, as JACK refuses it
        // afterwards.
        return jack_set_process_callback (end.client, process, probe.get()) == 0 && jack_activate (end.client) == 0;
    };

    const auto play = [] (jack_nframes_t frames, void* self)
    {
        static_cast<AudioProbe*> (self)->play (frames);
        return 0;
    };

    const auto record = [] (jack_nframes_t frames, void* self)
    {
        static_cast<AudioProbe*> (self)->record (frames);
        return 0;
    };

    if (openEnd (probe->source, "source", JackPortIsOutput, play)
        && openEnd (probe->sink, "sink", JackPortIsInput, record))
        return probe;

    return nullptr;
}

AudioProbe::~AudioProbe()
{
    for (auto* client : { sink.client, source.client })
        if (client != nullptr)
            jack_client_close (client);
}

bool AudioProbe::connect (const std::string& clientName)
{
    const auto link = [this] (const std::string& from, const std::string& to)
    {
        const auto result = jack_connect (source.client, from.c_str(), to.c_str());
        // A retry after a partial success finds some links already made, which is as good as
        // making them.
        return result == 0 || result == EEXIST;
    };

    for (size_t channel = 0; channel < 2; ++channel)
    {
        const auto portOfHost = [&] (const char* kind) { return clientName + kind + std::to_string (channel + 1); };

        if (! link (jack_port_name (source.ports[channel]), portOfHost (":audio_in_"))
            || ! link (portOfHost (":audio_out_"), jack_port_name (sink.ports[channel])))
            return false;
    }

    return true;
}

juce::AudioBuffer<float> AudioProbe::listen (int frames)
{
    {
        const std::scoped_lock lock (recordingLock);
        recording.setSize (2, frames);
        framesRecorded = 0;
    }

    const auto isFull = [&]
    {
        const std::scoped_lock lock (recordingLock);
        return framesRecorded == frames;
    };

    // The default 4800 frames wait 10 s at most. Running out of time is no error: the recording is
    // then cut to what has come.
    std::ignore = waitUntil (isFull, std::chrono::seconds (10 + frames / sampleRate));

    const std::scoped_lock lock (recordingLock);
    recording.setSize (2, framesRecorded, true);
    return recording;
}

void AudioProbe::play (jack_nframes_t frames)
{
    // 48 frames, so tonePosition runs from 0 to 47 and the sine continues smoothly into the next
    // block.
    constexpr int period = sampleRate / toneFrequency;
    const auto peak = tonePeak.load();

    auto* left = static_cast<float*> (jack_port_get_buffer (source.ports[0], frames));
    auto* right = static_cast<float*> (jack_port_get_buffer (source.ports[1], frames));

    for (jack_nframes_t frame = 0; frame < frames; ++frame)
    {
        left[frame] = right[frame] =
            peak * std::sin (juce::MathConstants<float>::twoPi * static_cast<float> (tonePosition) / period);
        tonePosition = (tonePosition + 1) % period;
    }
}

void AudioProbe::record (jack_nframes_t frames)
{
    const std::scoped_lock lock (recordingLock);
    // Never more than is still missing, so isFull can test for equality. Of 4800 frames, nine
    // blocks of 512 bring 4608 and the tenth gives 192; after that count is 0.
    const auto count = std::min (static_cast<int> (frames), recording.getNumSamples() - framesRecorded);

    for (size_t channel = 0; channel < 2 && count > 0; ++channel)
        recording.copyFrom (static_cast<int> (channel), framesRecorded,
                            static_cast<const float*> (jack_port_get_buffer (sink.ports[channel], frames)), count);

    framesRecorded += count;
}

} // namespace ateliq::test
