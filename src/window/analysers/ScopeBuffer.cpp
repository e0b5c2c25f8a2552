/*
 * Gathers samples into running extremes, and after enough of them writes these as one point over
 * the oldest in the ring. The count of new points tells a reader how far back to go until it calls
 * markDrawn().
 */
#include "window/analysers/ScopeBuffer.h"

#include <algorithm>
#include <cmath>

namespace ateliq
{

void ScopeBuffer::setSize (int numPoints)
{
    if (numPoints != getSize())
    {
        *this = {};
        points.resize (static_cast<size_t> (numPoints));
    }
}

void ScopeBuffer::addSample (float sample, int samplesPerPoint)
{
    if (points.empty())
        return;

    const auto value = std::isnan (sample) ? 0 : std::clamp (sample, -largest, largest);
    // The starting extremes are inverted, so the first sample replaces both: 0.2, -0.5 and 0.1 end
    // as -0.5 and 0.2.
    running = { std::min (running.minimum, value), std::max (running.maximum, value) };

    if (++sampleCount < samplesPerPoint)
        return;

    points[static_cast<size_t> (writeIndex)] = running;
    writeIndex = (writeIndex + 1) % getSize();
    sampleCount = 0;
    running = noSamples;

    // A point is drawn into the column before its own, too. That of the very oldest would be the newest.
    numNew = std::min (numNew + 1, getSize() - 1);
}

void ScopeBuffer::clear()
{
    std::fill (points.begin(), points.end(), Point {});
    // The sample count stays, so the point under way will cover just its remaining samples.
    running = noSamples;
}

float ScopeBuffer::getNewPeak() const
{
    float peak = 0;

    for (int i = 0; i < numNew; ++i)
    {
        const auto point = (*this)[getDrawnIndex() + i];
        peak = std::max ({ peak, -point.minimum, point.maximum });
    }

    return peak;
}

int ScopeBuffer::findLoudest (int count) const
{
    int loudest = 0;
    float highest = 0;

    for (int i = 0; i < count; ++i)
    {
        // The result counts from the oldest point and is not a slot. Maxima of 0.2, 0.7 and 0.7
        // give 1.
        if (const auto maximum = (*this)[writeIndex + i].maximum; maximum > highest)
        {
            highest = maximum;
            loudest = i;
        }
    }

    return loudest;
}

} // namespace ateliq
