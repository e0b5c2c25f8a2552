#pragma once

#include <span>
#include <vector>

namespace ateliq::drow
{

/// A window function for a transform, as a table.
class Window
{
public:
    enum class Type {
        rectangular,
        hann,
        hamming,
        cosine,
        lanczos,
        zeroEndTriangle,
        nonZeroEndTriangle,
        gaussian,
        bartlettHann,
        blackman,
        nuttall,
        blackmanHarris,
        blackmanNuttall,
        flatTop
    };

    explicit Window (int size, Type = Type::hann);

    Type getType() const { return type; }
    std::span<const float> getTable() const { return table; }

    /// The coherent gain: by how much the window weakens a steady tone.
    float getMean() const { return mean; }

private:
    void setUpWindowBuffer();

    Type type;
    std::vector<float> table;
    float mean = 1.0f;
};

} // namespace ateliq::drow
