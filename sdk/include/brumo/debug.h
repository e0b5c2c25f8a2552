// The debug signal, which the analysers draw beside the output and nobody hears.
#pragma once

#include "signal.h"

#pragma GCC visibility push(hidden)

namespace brumo
{

/// Samples in a ring: an index past the end wraps around to the start.
class buffer
{
public:
    /// The size has to be a power of two.
    explicit buffer (unsigned numSamples) : mask (numSamples - 1), samples (new float[numSamples] {}) {}

    buffer (const buffer&) = delete;
    buffer& operator= (const buffer&) = delete;
    ~buffer() { delete[] samples; }

    float& operator[] (unsigned index) { return samples[index & mask]; }
    unsigned size() const { return mask + 1; }

private:
    unsigned mask;
    float* samples;
};

namespace Debug
{
/// Holds a block of the debug signal until the host has fetched it.
struct Buffer : private brumo::buffer
{
    Buffer() : brumo::buffer (16384) {}

    using brumo::buffer::operator[];
    using brumo::buffer::size;
};

extern Buffer buffer;

/// The present sample of the debug signal. Outside `process()` there is none, and what is sent goes nowhere.
struct Probe
{
    Probe() = default;
    Probe (const Probe&) = delete;

    BRUMO_INLINE Probe& operator= (float x)
    {
        if (_sample != nullptr)
            *_sample = x;

        return *this;
    }

    BRUMO_INLINE operator float() const { return _sample != nullptr ? *_sample : 0; }

    float* _sample = nullptr;
};
} // namespace Debug

} // namespace brumo

#pragma GCC visibility pop
