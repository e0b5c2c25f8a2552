#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <jack/jack.h>

#include <atomic>
#include <memory>

namespace ateliq::test
{

/// The two ends of a cable through the host: it plays a sine into the plug-in and records what comes out.
class AudioProbe
{
public:
    static constexpr int sampleRate = 48000;
    static constexpr int toneFrequency = 1000;

    /// Null while the JACK server is not up.
    static std::unique_ptr<AudioProbe> open();
    ~AudioProbe();

    /// False while that client does not have its ports yet.
    bool connect (const std::string& clientName);

    /// The sine's peak on both channels. It starts at 0.
    void setTone (float peak) { tonePeak = peak; }

    /// The next frames that come out, in stereo. Fewer than asked for if the audio has stopped flowing.
    juce::AudioBuffer<float> listen (int frames = sampleRate / 10);

private:
    AudioProbe() = default;

    void play (jack_nframes_t);
    void record (jack_nframes_t);

    /// Two clients, because one at both ends would be a loop, which JACK breaks where it likes.
    struct End
    {
        jack_client_t* client = nullptr;
        std::array<jack_port_t*, 2> ports {};
    };

    End source, sink;
    std::atomic<float> tonePeak = 0;
    int tonePosition = 0;

    std::mutex recordingLock;
    juce::AudioBuffer<float> recording;
    int framesRecorded = 0;
};

} // namespace ateliq::test
