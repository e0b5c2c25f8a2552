/*
 * Turns queued samples into frames, transforms them and hands the result to a derived class as
 * heights to draw. process() takes the newest whole frame, runs an engine for each signal present
 * and calls render(), which asks for the grid first and then for a line per signal. Both engines
 * must keep the same size and window, so a setting goes to both. A count of silent frames stops
 * the work once the picture has settled; what changes the picture's look must set it back to 0.
 */
#include "window/analysers/FrequencyView.h"

#include <algorithm>

namespace ateliq
{
namespace
{

constexpr int tickMilliseconds = 30;
constexpr float zoomStep = 1.1f, mostZoom = 50.0f;
constexpr int numHarmonics = 5;

/// A host that has not said its rate yet, or says nonsense, must not make the grid endless.
constexpr float lowestRate = 100.0f, highestRate = 1.0e7f, usualRate = 44100.0f;

constexpr std::array windowNames {
    "Rectangular",          "Hann",     "Hamming",       "Cosine",   "Lanczos", "Zero-end Triangle",
    "Nonzero-end Triangle", "Gaussian", "Bartlett-Hann", "Blackman", "Nuttall", "Blackman-Harris",
    "Blackman-Nuttall",     "Flat Top"
};

constexpr int smallestSizeLog2 = 8;
constexpr std::array sizeNames { "256", "512", "1024", "2048", "4096", "8192", "16384", "32768" };

} // namespace

// With a largest size of 15 the queue holds 65536 samples, or two frames of 32768. readFrame()
// wants more than a frame waiting, so a queue of one frame would never yield that size.
FrequencyView::FrequencyView (int largestSizeLog2, int fftSizeLog2, const MenuTexts& texts)
    : GraphicalComponent (2 << largestSizeLog2, tickMilliseconds),
      image (juce::Image::RGB, 100, 100, true),
      menuTexts (texts),
      sizeLog2 (fftSizeLog2),
      outputEngine (fftSizeLog2),
      debugEngine (fftSizeLog2)
{
    amplitudeRange = AmplitudeRange::logarithmic60;
}

void FrequencyView::setFFTSizeLog2 (int log2)
{
    sizeLog2 = log2;
    outputEngine.setFFTSizeLog2 (log2);
    debugEngine.setFFTSizeLog2 (log2);
    fifo.skipSamples (fifo.getNumReady());
    silentFrames = 0;
}

void FrequencyView::process()
{
    // readFrame() overwrites hasDebug, so the old value is kept to notice a debug signal that
    // comes or goes.
    const auto hadDebug = hasDebug;

    if (! readFrame())
        return;

    const auto isSilent = isFrameSilent();

    if (! isSilent || hasDebug != hadDebug || sampleRate != renderedRate)
        silentFrames = 0;

    // With a settling count of 3, three silent frames are drawn and the fourth ends here. It has
    // left the queue all the same, so the queue keeps draining.
    if (silentFrames >= getFramesToSettle())
        return;

    silentFrames += isSilent ? 1 : 0;

    // A dying echo would otherwise make the transform a hundred times slower.
    const juce::ScopedNoDenormals noDenormals;

    outputEngine.performFFT (outputBlock.data());
    outputEngine.findMagnitudes();

    if (hasDebug)
    {
        debugEngine.performFFT (debugBlock.data());
        debugEngine.findMagnitudes();
    }

    render();
}

bool FrequencyView::readFrame()
{
    const auto size = outputEngine.getFFTSize();
    // The division leaves at least one sample behind. At a size of 1024, 1024 waiting samples give
    // no frame and 3000 give two: the first is skipped, the second read, and 952 wait for the next
    // call.
    const auto numFrames = (fifo.getNumReady() - 1) / size;

    if (numFrames < 1)
        return false;

    outputBlock.clear();
    debugBlock.clear();

    fifo.skipSamples ((numFrames - 1) * size);
    fifo.readSamples (size,
                      [this] (const Sample& sample)
                      {
                          outputBlock.push_back (sample.output);
                          debugBlock.push_back (sample.debug);
                          hasDebug = sample.hasDebug;
                      });
    return true;
}

bool FrequencyView::isFrameSilent() const
{
    const auto isZero = [] (float sample) { return sample == 0; };

    return std::all_of (outputBlock.begin(), outputBlock.end(), isZero)
           && std::all_of (debugBlock.begin(), debugBlock.end(), isZero);
}

void FrequencyView::render()
{
    // Noted before the spectrum reads the rate. If another thread changes it in between, the next
    // frame finds a difference and is drawn even if silent.
    renderedRate = sampleRate;

    const auto spectrum = getSpectrum (getAxisLength());
    renderGrid (spectrum);
    renderScopeLine (spectrum, getHeights (outputEngine), outputColour);

    if (hasDebug)
        renderScopeLine (spectrum, getHeights (debugEngine), debugColour);

    repaint();
}

std::vector<float> FrequencyView::getHeights (const drow::FFTEngine& engine) const
{
    const auto magnitudes = engine.getMagnitudes().first (static_cast<size_t> (engine.getFFTSize() / 2));
    float peak = 0;

    for (const auto magnitude : magnitudes)
        peak = std::max (peak, magnitude);

    // When normalising, each signal is measured against its own peak. The loop above passes over
    // NaNs, as a comparison with one is false, and a peak of 0 gives way to 1 to avoid dividing by
    // it.
    const auto fullScale = normalise && peak > 0 ? peak : 1.0f;
    std::vector<float> heights (static_cast<size_t> (getSpectrum (getAxisLength()).getNumBins()));

    for (size_t bin = 0; bin < heights.size(); ++bin)
        heights[bin] = toHeight (magnitudes[bin] / fullScale);

    return heights;
}

void FrequencyView::resizeImage (juce::Rectangle<int> size)
{
    image = image.rescaled (std::max (1, size.getWidth()), std::max (1, size.getHeight()));
    silentFrames = 0;
}

GraphicalComponent::Spectrum FrequencyView::getSpectrum (int axisLength) const
{
    // Read once, so that the rate tested is the rate used although another thread may change it. A
    // NaN fails both comparisons and gives 44100.
    const float rate = sampleRate;

    return { static_cast<float> (std::max (1, axisLength)) * zoom, outputEngine.getFFTSize(),
             rate >= lowestRate && rate <= highestRate ? rate : usualRate, frequencyAxis };
}

juce::String FrequencyView::prepareReadOut (juce::Graphics& g, const Spectrum& spectrum, int offset)
{
    g.setColour (juce::Colours::lightgrey);
    g.setFont (10.0f);
    return juce::String (spectrum.getFrequencyAt (static_cast<float> (offset))) + " Hz";
}

void FrequencyView::drawHarmonics (juce::Graphics& g, const Spectrum& spectrum, int offset,
                                   const std::function<void (float)>& drawLine)
{
    // Multiples are taken in hertz, not in pixels, so they hold on whichever axis is chosen: at
    // 100 Hz the further lines stand at 200, 300, 400 and 500 Hz.
    const auto fundamental = spectrum.getFrequencyAt (static_cast<float> (offset));

    // To the frequency and back could round to the pixel next to the pointer.
    g.setColour (juce::Colours::lightgrey);
    drawLine (static_cast<float> (offset));
    g.setColour (juce::Colours::grey);

    for (int harmonic = 2; harmonic <= numHarmonics; ++harmonic)
        drawLine (spectrum.getOffsetAt (static_cast<float> (harmonic) * fundamental));
}

PopupMenu FrequencyView::createMenu()
{
    const auto axis = static_cast<int> (frequencyAxis);
    const auto window = static_cast<int> (outputEngine.getWindow().getType());

    PopupMenu items;
    items.addSectionHeader (menuTexts.title);
    items.addSubMenu (PopupString ("Frequency Axis"), createChoices (Setting::axisOrLatch, menuTexts.axes, axis));
    items.addSubMenu (PopupString ("Amplitude Range"), createAmplitudeMenu());
    items.addSubMenu (PopupString ("FFT Window"), createChoices (Setting::fftWindow, windowNames, window));
    items.addSubMenu (PopupString ("FFT Size"),
                      createChoices (Setting::fftSize, sizeNames, sizeLog2, smallestSizeLog2));
    return items;
}

void FrequencyView::settingChosen (Setting setting, int choice)
{
    // An amplitude setting needs no more than this, as choose() has already stored it: the next
    // frame is drawn with it, silent or not.
    silentFrames = 0;

    if (setting == Setting::axisOrLatch)
    {
        frequencyAxis = static_cast<Spectrum::Range> (choice);
        image.clear (image.getBounds());
        repaint();
    }
    else if (setting == Setting::fftWindow)
    {
        outputEngine.setWindowType (static_cast<drow::Window::Type> (choice));
        debugEngine.setWindowType (static_cast<drow::Window::Type> (choice));
    }
    else if (setting == Setting::fftSize)
    {
        setFFTSizeLog2 (choice);
    }
}

void FrequencyView::mouseMove (const juce::MouseEvent& event)
{
    // A drag goes on reporting positions after the pointer has left the view, and those count as
    // no pointer.
    mouse = getLocalBounds().contains (event.getPosition()) ? std::optional (event.getPosition()) : std::nullopt;
    repaint();
}

void FrequencyView::mouseExit (const juce::MouseEvent&)
{
    mouse.reset();
    repaint();
}

void FrequencyView::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // From 1, the 42nd step up would give about 54.8 and is cut to 50.
    zoom = std::clamp (wheel.deltaY > 0 ? zoom * zoomStep : zoom / zoomStep, 1.0f, mostZoom);
    silentFrames = 0;
    repaint();
}

} // namespace ateliq
