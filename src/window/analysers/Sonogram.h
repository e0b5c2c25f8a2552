#pragma once

#include "window/analysers/FrequencyView.h"

namespace ateliq
{

/// The "Sonogram" tab: a picture that scrolls left by a column for each frame, in which a louder frequency is brighter;
/// white for the output and yellow for the debug signal. Its owner calls `process()` regularly.
class Sonogram : public FrequencyView
{
public:
    /// Has room for transforms of up to that size, and starts with 4096 points.
    explicit Sonogram (int fftSizeLog2);

    /// In device pixels: 1 for a transform of 256 points, and one more for each doubling.
    int getColumnWidth() const;

    void process() override;

    /// Has nothing to do: the view repaints when its picture changes.
    void timerCallback() override {}

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void renderGrid (const Spectrum&) override;
    void renderScopeLine (const Spectrum&, std::span<const float> heights, juce::Colour) override;
    int getAxisLength() const override { return image.getHeight(); }
    int getFramesToSettle() const override { return image.getWidth() / getColumnWidth() + 1; }

    void followZoom();
    juce::Rectangle<float> getNewColumn() const;

    float lastZoom = 1.0f; ///< The one at which the picture is.
};

} // namespace ateliq
