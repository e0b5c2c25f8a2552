/*
 * Adds decaying sines to a buffer that the caller has already sized, and shapes the two ends of a
 * sound so that it starts and stops without a click.
 */
#include "Signal.h"

#include <algorithm>
#include <utility>

namespace sounds
{

void addPartial (Samples& samples, double frequency, double amplitude, double decay)
{
    constexpr auto inaudible = 2e-5;

    // Turning away faint partials also keeps the logarithm below from going negative.
    if (frequency > 0.45 * sampleRate || std::abs (amplitude) < inaudible)
        return;

    // The time until the partial sinks to the threshold: with amplitude 1 and decay 1, ln (50000)
    // or about 10.8 seconds.
    const auto life = std::log (std::abs (amplitude) / inaudible) / decay;
    const auto length = static_cast<size_t> (std::min (static_cast<double> (samples.size()), life * sampleRate));

    // A ringing filter, which is far cheaper than a sine and an exponential for each sample.
    const auto angle = 2 * pi * frequency / sampleRate;
    const auto radius = std::exp (-decay / sampleRate);
    const auto feedback = 2 * radius * std::cos (angle);
    auto now = 0.0, next = amplitude * radius * std::sin (angle);

    for (size_t i = 0; i < length; ++i)
    {
        samples[i] += now;
        // The new value is worked out from the old `now` and `next` before either changes.
        now = std::exchange (next, feedback * next - radius * radius * now);
    }
}

Samples faded (Samples samples, double attack, double release)
{
    const auto rise = std::min (samplesIn (attack), samples.size());
    const auto fall = std::min (samplesIn (release), samples.size());

    for (size_t i = 0; i < rise; ++i)
        samples[i] *= std::sin (pi / 2 * static_cast<double> (i) / static_cast<double> (rise));

    // Counts back from the end, so the last sample becomes exactly zero.
    for (size_t i = 0; i < fall; ++i)
        samples[samples.size() - 1 - i] *= std::pow (static_cast<double> (i) / static_cast<double> (fall), 2);

    return samples;
}

} // namespace sounds
