#pragma once

#include <limits>
#include <vector>

namespace ateliq
{

/// Reduces a stream of samples to a ring of points, each the extremes of a few samples.
class ScopeBuffer
{
public:
    /// Always finite.
    struct Point
    {
        float minimum, maximum;
    };

    /// A new size empties and rewinds the ring. At the size 0, which it has at first, samples are ignored.
    void setSize (int numPoints);
    int getSize() const { return static_cast<int> (points.size()); }

    /// A NaN counts as 0, and an infinity as the largest finite value.
    void addSample (float sample, int samplesPerPoint);

    /// Makes every point 0, and keeps its place in the ring.
    void clear();

    /// The slot of the next point, and so also of the oldest.
    int getWriteIndex() const { return writeIndex; }

    /// How many points were completed since `markDrawn()`, as far as the ring still holds them.
    int getNumNew() const { return numNew; }
    int getDrawnIndex() const { return (writeIndex - numNew + getSize()) % getSize(); }
    void markDrawn() { numNew = 0; }

    /// The slot may lie beyond the end of the ring.
    Point operator[] (int slot) const { return points[static_cast<size_t> (slot) % points.size()]; }

    /// The largest magnitude among the new points.
    float getNewPeak() const;

    /// Which of the oldest `count` points first reaches the highest maximum. 0 when no maximum is above 0.
    int findLoudest (int count) const;

private:
    static constexpr float largest = std::numeric_limits<float>::max();
    static constexpr Point noSamples { largest, -largest };

    std::vector<Point> points;
    Point running = noSamples;
    int writeIndex = 0, numNew = 0, sampleCount = 0;
};

} // namespace ateliq
