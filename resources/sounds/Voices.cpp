/*
 * Speaks a fixed sentence for each known file name and makes a loop of it. The name picks a
 * speaker, whose model is set to a pitch and pace that allow for the later change of speed. The
 * spoken wave is then resampled to our rate, which also changes the apparent size of the person,
 * and is faded, followed by a pause and mastered.
 */
#include "Voices.h"

#include <flite/flite.h>

#include <algorithm>
#include <map>
#include <memory>

// The speech library's voices come without headers.
extern "C"
{
    cst_voice* register_cmu_us_awb (const char*);
    cst_voice* register_cmu_us_kal16 (const char*);
    cst_voice* register_cmu_us_rms (const char*);
    cst_voice* register_cmu_us_slt (const char*);
}

namespace sounds
{
namespace
{

/// The library has four voices. Played slower or faster, one of them becomes a larger or a smaller person.
struct Speaker
{
    cst_voice* (*model) (const char*);
    // Stretches the finished wave by this factor: above 1 it lasts longer and all its frequencies
    // fall, below 1 the reverse.
    double size;
    double pitch; ///< In hertz, on average.
    // Higher is faster. It holds for the finished sound, whatever the size.
    double pace;
    const char* words;
};

const std::map<std::string, Speaker> speakers {
    { "Ada.wav",
      { register_cmu_us_slt, 1.0, 175, 0.95,
        "Hello, I am Ada. Change one line, press build, and hear what happens to my voice." } },
    { "Bruno.wav",
      { register_cmu_us_rms, 1.0, 100, 1.0, "Bruno here. Big brown boats bump gently against the harbour wall." } },
    { "Clara.wav",
      { register_cmu_us_slt, 0.94, 205, 1.0,
        "This is Clara. Six soft whispers should show how sharp your filter is." } },
    { "Dylan.wav",
      { register_cmu_us_awb, 1.0, 128, 0.95,
        "My name is Dylan. If I call across the valley, will an echo answer me?" } },
    { "Elena.wav",
      { register_cmu_us_awb, 0.85, 195, 0.9, "I am Elena. The moon was low, and the long road home lay open." } },
    { "Felix.wav",
      { register_cmu_us_kal16, 1.0, 105, 0.85,
        "Felix speaking. Testing, one, two, three. Can you hear me at the back?" } },
    { "Greta.wav",
      { register_cmu_us_slt, 1.07, 148, 0.87,
        "Good evening, I am Greta. Take your time, and listen to the quiet between the words." } },
    { "Hugo.wav",
      { register_cmu_us_rms, 1.1, 80, 0.9,
        "They call me Hugo. Deep down below, the old engine rumbles all night long." } },
    { "Iris.wav",
      { register_cmu_us_slt, 0.84, 265, 1.0,
        "Hi, I am Iris! Can you make me sound like a robot, or a giant, or a tiny mouse?" } },
};

/// Interpolates with a windowed sinc, from a rate below ours.
Samples resampled (const cst_wave& wave, double rate)
{
    // In samples of the wave, to either side. The window below reaches zero at this distance, so
    // samples enter and leave the sum without a jump.
    constexpr int reach = 24;

    const auto sample = [&] (double t)
    {
        const auto position = t * rate;
        auto sum = 0.0;

        // Near the ends the range is cut to the samples that exist, which treats everything beyond
        // them as silence.
        for (auto i = std::max (0, static_cast<int> (position) - reach + 1);
             i <= std::min (wave.num_samples - 1, static_cast<int> (position) + reach); ++i)
        {
            // At a whole position x is 0 for one sample, where sin (x) / x would divide zero by
            // zero; its limit is 1.
            const auto x = pi * (position - i);
            sum += wave.samples[i] * (x == 0 ? 1 : std::sin (x) / x) * (1 + std::cos (x / reach)) / 2;
        }

        return sum;
    };

    return generate (wave.num_samples / rate, sample);
}

} // namespace

Loop voice (const std::string& name)
{
    const auto& speaker = speakers.at (name);
    flite_init();

    // Pitch and pace are set so as to come out right after the change of speed.
    auto* model = speaker.model (nullptr);
    // Hugo, with size 1.1 and pitch 80, is spoken at 88 Hz and falls to 80 when stretched. All
    // three features are set on each call, so speakers who share a model, such as Ada and Clara,
    // do not inherit each other's values.
    flite_feat_set_float (model->features, "int_f0_target_mean", static_cast<float> (speaker.pitch * speaker.size));
    flite_feat_set_float (model->features, "int_f0_target_stddev",
                          static_cast<float> (0.14 * speaker.pitch * speaker.size));
    flite_feat_set_float (model->features, "duration_stretch", static_cast<float> (1 / (speaker.pace * speaker.size)));

    const std::unique_ptr<cst_wave, void (*) (cst_wave*)> wave (flite_text_to_wave (speaker.words, model), delete_wave);
    // Dividing the rate by the size is what changes the speed. The fades come before the pause is
    // added, so that they shape the speech itself and not the silence after it.
    auto speech = faded (resampled (*wave, wave->sample_rate / speaker.size), 0.02, 0.05);

    // A breath before it starts again.
    speech.resize (speech.size() + samplesIn (0.6));
    return mastered (Loop (speech));
}

} // namespace sounds
