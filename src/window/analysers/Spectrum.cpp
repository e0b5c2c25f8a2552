/*
 * Maps frequencies to pixel offsets and back on four kinds of axis, and lists the frequencies of
 * the grid lines. The constructor derives the limits that the other methods share. Within the
 * range of an axis, getOffsetAt and getFrequencyAt are inverses, so a change to one formula needs
 * the matching change in the other.
 */
#include "window/analysers/Spectrum.h"

#include <algorithm>
#include <cmath>

namespace ateliq
{
namespace
{

/// The logarithmic axis shows the bins as the numbers from 1 to this.
constexpr float logarithmicSpan = 40.0f;

/// Three octaves below C0.
constexpr float lowestC = 2.0439496f;

} // namespace

GraphicalComponent::Spectrum::Spectrum (float axisLength, int fftSize, float sampleRate, Range axisRange)
    : range (axisRange),
      width (axisLength),
      lastBin (static_cast<float> (fftSize) / 2),
      hzPerBin (sampleRate / static_cast<float> (fftSize)),
      nyquist (sampleRate / 2),
      minFrequency (range == Range::music ? 8.0f : 1.0f),
      maxFrequency (range == Range::music ? 10000.0f : nyquist)
{
}

float GraphicalComponent::Spectrum::getOffsetAt (float frequency) const
{
    // Dividing by one bin more than the last keeps that bin inside the axis: with 1024 points, bin
    // 512 lies at 512/513 of the width.
    if (range == Range::linear)
        return std::max (0.0f, width * frequency / (hzPerBin * (lastBin + 1)));

    // The added 1 inside the logarithm makes 0 Hz finite, at offset 0. Half of nyquist gives log
    // (20.5) / log (40), about 82% of the width, and nyquist gives all of it.
    if (range == Range::logarithmic)
        return std::max (0.0f,
                         width * std::log1p ((logarithmicSpan - 1) * frequency / nyquist) / std::log (logarithmicSpan));

    // Decades and octaves differ in their ends and their grids only: the base of the logarithm cancels out.
    if (frequency >= minFrequency && frequency <= maxFrequency)
        return width * std::log (frequency / minFrequency) / std::log (maxFrequency / minFrequency);

    // This also catches bin 0, whose logarithm would be minus infinity.
    return 0;
}

float GraphicalComponent::Spectrum::getFrequencyAt (float offset) const
{
    const auto position = offset / width;

    if (range == Range::linear)
        return position * hzPerBin * (lastBin + 1);

    if (range == Range::logarithmic)
        return nyquist * (std::pow (logarithmicSpan, position) - 1) / (logarithmicSpan - 1);

    return minFrequency * std::pow (maxFrequency / minFrequency, position);
}

int GraphicalComponent::Spectrum::getNumBins() const
{
    // The 1 counts bin 0. On the music axis, 1024 points at 48000 Hz give 10000 / 46.875 + 1, so
    // 214 bins, the last at about 9984 Hz. On the other axes lastBin is the smaller, which leaves
    // out the bin at nyquist itself.
    return static_cast<int> (std::min (lastBin, maxFrequency / hzPerBin + 1));
}

float GraphicalComponent::Spectrum::getNextGridFrequency (float frequency) const
{
    if (range == Range::linear)
        return frequency + 1000;

    if (range == Range::music)
        return frequency * 2;

    auto step = range == Range::audio ? 1.0f : 100.0f;

    // The step grows with each decade: the audio grid runs 0, 1, 2 to 10, then 20, 30 to 100, then
    // 200.
    while (step < 10000 && frequency >= 10 * step)
        step *= 10;

    return frequency + step;
}

std::vector<float> GraphicalComponent::Spectrum::getGrid() const
{
    std::vector<float> grid;

    // The music grid doubles, so it can't start at 0, where it would never advance. Its first two
    // lines, near 2 and 4 Hz, are below the axis and land at offset 0.
    for (auto line = range == Range::music ? lowestC : 0; line < nyquist; line = getNextGridFrequency (line))
        grid.push_back (line);

    return grid;
}

std::vector<float> GraphicalComponent::Spectrum::getDecades() const
{
    std::vector<float> decades;

    for (auto line = 10.0f; range != Range::music && line < nyquist; line *= 10)
        decades.push_back (line);

    return decades;
}

} // namespace ateliq
