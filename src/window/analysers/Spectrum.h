#pragma once

#include "window/analysers/GraphicalComponent.h"

#include <vector>

namespace ateliq
{

/// A frequency axis: the mapping between a frequency, a bin of the transform and an offset in pixels.
class GraphicalComponent::Spectrum
{
public:
    enum class Range {
        linear,
        logarithmic, ///< The bins, spread almost linearly at the bottom and logarithmically higher up.
        audio,       ///< Decades, from 1 Hz to half the sample rate.
        music        ///< Octaves, from 8 Hz to 10 kHz.
    };

    /// The width is the length of the whole axis, of which a zoomed view shows the start.
    Spectrum (float width, int fftSize, float sampleRate, Range);

    /// On the audio and music axes, a frequency outside the range lies at 0.
    float getOffsetAt (float frequency) const;
    float getBinOffset (int bin) const { return getOffsetAt (static_cast<float> (bin) * hzPerBin); }
    float getFrequencyAt (float offset) const;

    /// How many of the bins below half the sample rate come before the end of the axis.
    int getNumBins() const;

    /// The frequencies of the fine grid lines, below half the sample rate.
    std::vector<float> getGrid() const;

    /// Those of the bold lines: 10 Hz, 100 Hz and so on. The music axis has none.
    std::vector<float> getDecades() const;

private:
    float getNextGridFrequency (float) const;

    Range range;
    float width, lastBin, hzPerBin, nyquist, minFrequency, maxFrequency;
};

} // namespace ateliq
