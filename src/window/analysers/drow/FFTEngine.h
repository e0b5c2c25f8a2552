#pragma once

#include "window/analysers/drow/Window.h"

#include <juce_dsp/juce_dsp.h>

#include <span>
#include <vector>

namespace ateliq::drow
{

/// Turns a frame of samples into the magnitudes of its frequencies.
class FFTEngine
{
public:
    explicit FFTEngine (int fftSizeLog2);

    /// Keeps the type of the window, and makes every magnitude 0.
    void setFFTSizeLog2 (int);
    int getFFTSize() const { return fft.getSize(); }

    void setWindowType (Window::Type type) { window = Window (getFFTSize(), type); }
    const Window& getWindow() const { return window; }

    /// Transforms a frame of the FFT's size, under the window.
    void performFFT (const float* frame);

    /// Fills the magnitudes from the last transform, so that a full-scale sine on a bin reads 0.5 under any window.
    void findMagnitudes();

    /// From 0 Hz up to and including half the sample rate.
    std::span<const float> getMagnitudes() const { return magnitudes; }

private:
    juce::dsp::FFT fft;
    Window window;
    std::vector<float> bins; ///< Real and imaginary parts, in turn.
    std::vector<float> magnitudes;
};

} // namespace ateliq::drow
