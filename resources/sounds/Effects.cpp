/*
 * Treats finished loops as circles, so that echoes and reverberation passing the end return at the
 * start. `inRoom` feeds the mean of both channels to a `Reverberator`, a network of eight delays
 * behind four all-pass diffusers, and adds its stereo output to the dry sound. `amplified` hands a
 * filter chain with a tanh to `Loop::process`, and `withEchoes` mixes in delayed copies directly.
 */
#include "Effects.h"

#include <numeric>

namespace sounds
{
namespace
{

class Delay
{
public:
    explicit Delay (size_t length) : samples (length) {}

    // Gives the sample written `length` writes ago, so each step has to read before it writes.
    double read() const { return samples[position]; }

    void write (double sample)
    {
        samples[position] = sample;
        position = position + 1 < samples.size() ? position + 1 : 0;
    }

    /// Smears a sound in time without colouring it.
    double allPass (double in)
    {
        // A single 1 comes out as -0.65, then 0.5775 one length later, then ever smaller echoes,
        // with the same total energy.
        constexpr auto gain = 0.65;
        const auto delayed = read(), fed = in + gain * delayed;
        write (fed);
        return delayed - gain * fed;
    }

private:
    Samples samples;
    size_t position = 0;
};

/// Delays that all feed each other, and lose some level and some treble at each pass.
class Reverberator
{
public:
    explicit Reverberator (double seconds)
    {
        // The lengths are primes, so the echoes of different paths seldom coincide. Each gain is
        // the share of the 60 dB due in one pass: a delay lasting a twentieth of `seconds` loses 3
        // dB each time.
        for (const size_t length : { 1087, 1283, 1511, 1777, 2053, 2381, 2741, 3169 })
            paths.push_back ({ Delay (length), decibels (-60 * static_cast<double> (length) / sampleRate / seconds) });
    }

    std::array<double, 2> operator() (double in)
    {
        in = lowCut.highPass (in);

        for (auto& diffuser : diffusers)
            in = diffuser.allPass (in);

        std::array<double, 2> out {};

        for (size_t i = 0; i < paths.size(); ++i)
        {
            auto& path = paths[i];
            // Moving only 70 % of the way to the new value is a low-pass filter, which takes the
            // treble away faster than the bass.
            path.arriving += 0.7 * (path.gain * path.delay.read() - path.arriving);
            // Even paths go left and odd ones right, and each side adds two and subtracts two.
            out[i % 2] += i % 4 < 2 ? path.arriving : -path.arriving;
        }

        // Taking twice the mean from each is a reflection, which mixes the paths and keeps their energy.
        const auto sum =
            std::accumulate (paths.begin(), paths.end(), 0.0, [] (double s, auto& p) { return s + p.arriving; });

        // This needs a loop of its own, since the sum must include every arriving sample before
        // anything is written. The shift by three sends each path into another one.
        for (size_t i = 0; i < paths.size(); ++i)
            paths[i].delay.write (0.4 * in + paths[(i + 3) % paths.size()].arriving
                                  - 2 * sum / static_cast<double> (paths.size()));

        return out;
    }

private:
    struct Path
    {
        Delay delay;
        double gain, arriving = 0;
    };

    Filter lowCut { 160 };
    std::array<Delay, 4> diffusers { Delay (131), Delay (223), Delay (359), Delay (547) };
    std::vector<Path> paths;
};

} // namespace

Loop inRoom (Room room, Loop loop)
{
    Reverberator reverberator (room.seconds);
    auto& [left, right] = loop.channels;
    const auto gain = decibels (room.level);

    // The end of the lap before is still in the air at the start.
    for (auto i = loop.size() - std::min (loop.size(), samplesIn (2 * room.seconds)); i < loop.size(); ++i)
        reverberator ((left[i] + right[i]) / 2);

    // Has to follow the warm-up above, which reads the tail while it is still dry.
    for (size_t i = 0; i < loop.size(); ++i)
    {
        const auto wet = reverberator ((left[i] + right[i]) / 2);
        left[i] += gain * wet[0];
        right[i] += gain * wet[1];
    }

    return loop;
}

Loop amplified (double drive, Loop loop)
{
    struct Amplifier
    {
        double operator() (double in)
        {
            // Off centre, as a valve is, for even harmonics too.
            const auto clipped = std::tanh (drive * tight.highPass (in) + 0.2);
            // From here on filters shape the clipped sound. The high-pass in `cabinet` also
            // removes the constant offset that the 0.2 leaves.
            const auto scooped = clipped - 0.35 * middle.bandPass (clipped);
            return edge.lowPass (cone.lowPass (cabinet.highPass (scooped)));
        }

        double drive;
        Filter tight { 110, 0.5 }, middle { 650 }, cabinet { 85, 1.1 }, cone { 3900, 1.2 }, edge { 5500 };
    };

    // `process` copies the amplifier for each channel, so the two sides share no filter memory.
    loop.process (Amplifier { drive });
    return loop;
}

Loop withEchoes (double seconds, double feedback, Loop loop)
{
    const auto dry = loop;
    auto gain = feedback;

    // Feedback must be below 1 for this to end. At 0.5 there are six echoes, the last at 0.016.
    // Odd ones go right and even ones left, all taken from the dry copy so that none is echoed
    // again.
    for (size_t echo = 1; gain > 0.01; ++echo, gain *= feedback)
    {
        const auto delay = samplesIn (static_cast<double> (echo) * seconds);

        for (size_t i = 0; i < loop.size(); ++i)
            loop.channels[echo % 2][(i + delay) % loop.size()] += gain * (dry.channels[0][i] + dry.channels[1][i]) / 2;
    }

    return loop;
}

} // namespace sounds
