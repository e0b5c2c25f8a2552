/*
 * Draws the newest spectrum as a line over a grid, with frequency running to the right and height
 * upwards. Since renderGrid blanks the whole image, it has to come before renderScopeLine, or the
 * lines are lost. The image has the size of the view, so paint copies it without scaling and adds
 * the read-out at the mouse on top, outside the image.
 */
#include "window/analysers/Spectroscope.h"

#include "workbench/graph/Polyline.h"

#include <cmath>
#include <utility>

namespace ateliq
{
namespace
{

constexpr int initialSizeLog2 = 10;
constexpr float minus60Decibels = 0.001f;

} // namespace

Spectroscope::Spectroscope (int fftSizeLog2)
    : FrequencyView (fftSizeLog2, initialSizeLog2,
                     { "SPECTRUM",
                       { "Linear", "Logarithmic (default; base 10)", "Logarithmic (audio; base 10)",
                         "Logarithmic (music; base 2)" } })
{
}

void Spectroscope::timerCallback()
{
    // Clearing the flag here means that several resizes between two ticks cost one rendering.
    if (std::exchange (needsRender, false))
        render();
}

void Spectroscope::renderGrid (const Spectrum& spectrum)
{
    const auto bounds = image.getBounds().toFloat();

    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::grey);

    for (const auto level : { minus60Decibels, 1.0f })
        g.fillRect (0.0f, getY (toHeight (level)) - 0.5f, bounds.getWidth(), 1.0f);

    const auto drawLines = [&] (const std::vector<float>& frequencies, float thickness)
    {
        for (const auto frequency : frequencies)
            g.fillRect (spectrum.getOffsetAt (frequency) - thickness / 2, 0.0f, thickness, bounds.getHeight());
    };

    drawLines (spectrum.getGrid(), 0.5f);
    drawLines (spectrum.getDecades(), 1.0f);
}

void Spectroscope::renderScopeLine (const Spectrum& spectrum, std::span<const float> heights, juce::Colour colour)
{
    // The line starts in the bottom left corner, as height 0 is the bottom edge and height 1 the
    // top.
    std::vector<juce::Point<double>> line { { 0, getY (0) } };

    // The first NaN ends the line, so no point with an undefined position reaches drawPolyline.
    for (size_t bin = 0; bin < heights.size() && ! std::isnan (heights[bin]); ++bin)
        line.emplace_back (spectrum.getBinOffset (static_cast<int> (bin)), getY (heights[bin]));

    drawPolyline (image, 1, line, colour);
}

void Spectroscope::paint (juce::Graphics& g)
{
    g.drawImageAt (image, 0, 0);

    if (! mouse)
        return;

    const auto spectrum = getSpectrum (getWidth());
    const auto text = prepareReadOut (g, spectrum, mouse->x);

    // In the right half the text goes to the left of the mouse, where it has room: in a view 400
    // wide, x = 300 puts it between 200 and 300.
    if (mouse->x > getWidth() / 2)
        g.drawText (text, mouse->x - 100, 0, 100, 100, juce::Justification::topRight);
    else
        g.drawText (text, mouse->x + 4, 0, 100, 100, juce::Justification::topLeft);

    drawHarmonics (g, spectrum, mouse->x,
                   [&] (float offset) { g.fillRect (static_cast<int> (offset), 0, 1, getHeight()); });
}

void Spectroscope::resized()
{
    resizeImage (getLocalBounds());
    needsRender = true;
}

} // namespace ateliq
