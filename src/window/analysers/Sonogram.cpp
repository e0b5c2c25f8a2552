/*
 * Keeps a history of spectra in one image and adds each new one at the right edge. For a frame,
 * renderGrid shifts the picture left and paints background and grid lines into the freed column,
 * and renderScopeLine then blends brightness over them, so that order matters. Both take the strip
 * from getNewColumn and must agree on it. Before handing over to the base class, process adapts
 * what is already drawn to a changed zoom.
 */
#include "window/analysers/Sonogram.h"

#include <algorithm>
#include <utility>

namespace ateliq
{
namespace
{

constexpr int initialSizeLog2 = 12;

} // namespace

Sonogram::Sonogram (int fftSizeLog2)
    : FrequencyView (fftSizeLog2, initialSizeLog2,
                     { "SONOGRAM", { "Linear", "Logarithmic", "Logarithmic (audio)", "Logarithmic (music)" } })
{
    normalise = true;
}

int Sonogram::getColumnWidth() const
{
    // 4096 points give 12 - 7 = 5 pixels. The lower limit matters for 128 points or fewer, and
    // keeps getFramesToSettle from dividing by 0.
    return std::max (1, getFFTSizeLog2() - 7);
}

void Sonogram::process()
{
    followDevicePixels();

    if (zoom != lastZoom)
        followZoom();

    FrequencyView::process();
}

/// Stretches the history about its bottom edge, where the axis starts.
void Sonogram::followZoom()
{
    // The old picture moves out and a cleared one takes its place, so the area that a smaller zoom
    // uncovers at the top is black.
    const auto history = std::exchange (image, { juce::Image::RGB, image.getWidth(), image.getHeight(), true });
    // From zoom 1 to 2, a row 100 pixels above the bottom moves to 200 above it, and the bottom
    // row stays put.
    const auto stretch = juce::AffineTransform::scale (1, zoom / lastZoom, 0, static_cast<float> (image.getHeight()));

    juce::Graphics (image).drawImageTransformed (history, stretch);
    lastZoom = zoom;
    repaint();
}

juce::Rectangle<float> Sonogram::getNewColumn() const
{
    return image.getBounds().removeFromRight (getColumnWidth()).toFloat();
}

void Sonogram::renderGrid (const Spectrum& spectrum)
{
    image.moveImageSection (0, 0, getColumnWidth(), 0, image.getWidth() - getColumnWidth(), image.getHeight());

    const auto column = getNewColumn();

    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    g.fillRect (column);

    const auto drawLines = [&] (const std::vector<float>& frequencies, juce::Colour colour)
    {
        g.setColour (colour);

        for (const auto frequency : frequencies)
            g.fillRect (column.withY (column.getBottom() - spectrum.getOffsetAt (frequency) - 0.5f).withHeight (1));
    };

    drawLines (spectrum.getGrid(), juce::Colours::darkgrey);
    drawLines (spectrum.getDecades(), juce::Colours::grey);
}

void Sonogram::renderScopeLine (const Spectrum& spectrum, std::span<const float> heights, juce::Colour colour)
{
    const auto column = getNewColumn();
    auto bottom = column.getBottom();

    juce::Graphics g (image);

    // Each bin has the band between its own height and that of the bin before.
    for (size_t bin = 0; bin < heights.size() && bottom > 0; ++bin)
    {
        // Bin 0 has offset 0 on every axis, so its own band is empty.
        const auto top = column.getBottom() - spectrum.getBinOffset (static_cast<int> (bin));

        if (heights[bin] > 0)
        {
            g.setColour (colour.withAlpha (heights[bin]));
            g.fillRect (column.withTop (top).withBottom (bottom));
        }

        // Moves on even when nothing was drawn; otherwise the next loud bin would also fill the
        // band of a silent one. Once this reaches the top edge, the remaining bins are out of view
        // and the loop ends.
        bottom = top;
    }
}

void Sonogram::paint (juce::Graphics& g)
{
    g.drawImage (image, getLocalBounds().toFloat());

    if (! mouse)
        return;

    const auto spectrum = getSpectrum (getHeight());
    // The axis runs upwards but the mouse's y runs downwards: in a view 300 high, y = 100 is
    // offset 200.
    const auto pointed = getHeight() - mouse->y;

    g.drawText (prepareReadOut (g, spectrum, pointed), 0, mouse->y, 100, 100, juce::Justification::topLeft);
    drawHarmonics (g, spectrum, pointed,
                   [&] (float offset)
                   { g.fillRect (0, static_cast<int> (static_cast<float> (getHeight()) - offset), getWidth(), 1); });
}

void Sonogram::resized()
{
    resizeImage (getPixelBounds());
}

} // namespace ateliq
