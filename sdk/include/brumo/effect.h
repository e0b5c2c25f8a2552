// The structs that a ".k" file derives from. Each works one sample at a time.
#pragma once

#include "base.h"
#include "debug.h"
#include "stereo.h"

#pragma GCC visibility push(hidden)

namespace brumo
{

/// Runs `process()` once for each sample of a block.
template <typename Bare, typename Signal>
struct SampleBySample : EffectBase<Bare>
{
    /// Called for every sample: read `in`, and set `out`.
    virtual void process() = 0;

    /// The sample that is coming in.
    Signal in;

    /// The sample that goes out. Until it is set, it holds the one before.
    Signal out;

    /// A signal for the analysers to draw beside the output, as in `debug = envelope;`.
    Debug::Probe debug;

    /// Ties the loop to the struct that is being built, whose `process()` can then be compiled into it.
    template <typename Derived>
    void _runAs()
    {
        _loop = &loop<Derived>;
    }

private:
    // In an optimised build, a call for each sample would cost more than many an effect does.
    template <typename Derived>
#ifdef __OPTIMIZE__
    __attribute__ ((flatten))
#endif
    static void
    loop (SampleBySample& self, const float* __restrict inLeft, const float* __restrict inRight,
          float* __restrict outLeft, float* __restrict outRight, float* debugChannel, int numSamples)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            if constexpr (__is_same(Signal, signal))
                self.in = (inLeft[i] + inRight[i]) * 0.5f;
            else
                self.in = { inLeft[i], inRight[i] };

            self.debug._sample = debugChannel + i;
            static_cast<Derived&> (self).Derived::process();

            const Stereo::signal result = self.out;
            outLeft[i] = result.left;
            outRight[i] = result.right;
        }
    }

    void process (const float* const* inputs, float* const* outputs, int numSamples) final
    {
        // The block's memory is the host's again afterwards, even when an exception ends it early.
        struct Unplug
        {
            ~Unplug() { probe._sample = nullptr; }
            Debug::Probe& probe;
        } unplug { debug };

        _loop (*this, inputs[0], inputs[1], outputs[0], outputs[1], outputs[2], numSamples);
    }

    void (*_loop) (SampleBySample&, const float*, const float*, float*, float*, float*, int) = nullptr;
};

// Compiled once, in "include.cpp", and not by every build.
extern template struct SampleBySample<MiniPlugin::Effect, signal>;
extern template struct SampleBySample<MiniPlugin::Effect, Stereo::signal>;

/// Gives a synth its notes with units.
template <typename Signal>
struct NoteByNote : SampleBySample<MiniPlugin::Synth, Signal>
{
    /// Called when a key goes down.
    virtual event noteOn (Pitch, Velocity) {}

    /// Called when a key comes up.
    virtual event noteOff (Pitch) {}

private:
    void noteOn (int pitch, float velocity) final { noteOn (Pitch (pitch), Velocity (velocity)); }
    void noteOff (int pitch) final { noteOff (Pitch (pitch)); }
};

namespace Mono
{
/// An effect with one channel. `in` is the average of left and right, and `out` goes to both.
struct Effect : SampleBySample<MiniPlugin::Effect, signal>
{
};

/// A synth whose `out` goes to both sides.
struct Synth : NoteByNote<signal>
{
};
} // namespace Mono

namespace Stereo
{
/// An effect whose `in` and `out` each have a `left` and a `right`.
struct Effect : SampleBySample<MiniPlugin::Effect, signal>
{
};

/// A synth whose `out` has a `left` and a `right`.
struct Synth : NoteByNote<signal>
{
};
} // namespace Stereo

using Mono::Effect;
using Mono::Synth;

} // namespace brumo

#pragma GCC visibility pop
