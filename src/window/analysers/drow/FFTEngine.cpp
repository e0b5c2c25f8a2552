/*
 * Multiplies a frame by the window, transforms it in place and scales the result; findMagnitudes
 * reads what performFFT left in bins.
 */
#include "window/analysers/drow/FFTEngine.h"

#include <cmath>

namespace ateliq::drow
{

FFTEngine::FFTEngine (int fftSizeLog2)
    : fft (fftSizeLog2),
      window (fft.getSize()),
      bins (2 * window.getTable().size()),
      magnitudes (window.getTable().size() / 2 + 1)
{
}

void FFTEngine::setFFTSizeLog2 (int fftSizeLog2)
{
    // The assignment below also replaces the window by a default one, so its type is saved first.
    const auto type = window.getType();
    *this = FFTEngine (fftSizeLog2);
    setWindowType (type);
}

void FFTEngine::performFFT (const float* frame)
{
    // Fills the first half of bins; the transform needs the whole, twice its size, as working
    // space.
    juce::FloatVectorOperations::multiply (bins.data(), frame, window.getTable().data(), getFFTSize());
    fft.performRealOnlyForwardTransform (bins.data(), true);
}

void FFTEngine::findMagnitudes()
{
    const auto gain = static_cast<float> (getFFTSize()) * window.getMean();

    for (size_t bin = 0; bin < magnitudes.size(); ++bin)
        magnitudes[bin] = std::hypot (bins[2 * bin], bins[2 * bin + 1]) / gain;
}

} // namespace ateliq::drow
