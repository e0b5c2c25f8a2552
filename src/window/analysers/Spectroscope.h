#pragma once

#include "window/analysers/FrequencyView.h"

namespace ateliq
{

/// The "Spectrum" tab: the magnitudes of the newest frame as a line, white for the output and yellow for the debug
/// signal. Its owner calls `process()` regularly.
class Spectroscope : public FrequencyView
{
public:
    /// Has room for transforms of up to that size, and starts with 1024 points.
    explicit Spectroscope (int fftSizeLog2);

    /// Draws the grid at a new size, even when no sound arrives.
    void timerCallback() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void renderGrid (const Spectrum&) override;
    void renderScopeLine (const Spectrum&, std::span<const float> heights, juce::Colour) override;
    int getAxisLength() const override { return image.getWidth(); }
    int getFramesToSettle() const override { return 1; }

    float getY (float height) const { return (1 - height) * static_cast<float> (image.getHeight()); }

    bool needsRender = true;
};

} // namespace ateliq
