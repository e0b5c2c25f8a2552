/*
 * Draws the output and, when there is one, a debug signal as a scrolling trace. Each tick takes
 * the queued samples, gathers them into points, draws just the new points into `waveformImage`, a
 * ring with one column for each point, and copies a stretch of that ring to `displayImage`, which
 * `paint` scales to the component. Both buffers have to advance together and be as long as the
 * ring is wide, since one set of columns serves both. `resized` sets up the images and buffers, so
 * it has to run before the first tick.
 */
#include "window/analysers/AudioOscilloscope.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ateliq
{
namespace
{

constexpr int queueCapacity = 1 << 16;
constexpr int tickMilliseconds = 33;
constexpr int fewestSamplesPerPoint = 2, mostSamplesPerPoint = 100;

/// A trace beyond full scale leaves the picture, but by no more than this allows.
constexpr float furthestHeight = 2.0f;

// Positions stand for the values of `Latch`: the menu casts `latchMode` to an index, and
// `settingChosen` casts the choice back.
constexpr std::array latchNames { "Off", "Output", "Debug" };

/// Fills columns of a ring, going on at the other edge where they pass one.
void fillAround (juce::Graphics& g, int ringWidth, int firstColumn, int numColumns, juce::Range<int> rows)
{
    // The first column may be -1, when a point at column 0 is joined to the one before. In a ring
    // of 800, two columns from -1 become column 799 here and column 0 in the second fill.
    const auto x = juce::negativeAwareModulo (firstColumn, ringWidth);
    g.fillRect (x, rows.getStart(), numColumns, rows.getLength());

    if (x + numColumns > ringWidth)
        g.fillRect (x - ringWidth, rows.getStart(), numColumns, rows.getLength());
}

} // namespace

AudioOscilloscope::AudioOscilloscope() : GraphicalComponent (queueCapacity, tickMilliseconds)
{
    AudioOscilloscope::resized();
}

void AudioOscilloscope::copySamples (const juce::AudioBuffer<float>& buffer) noexcept
{
    // Takes the first channel alone, so the buffer must have at least one.
    copySamples (buffer.getReadPointer (0), buffer.getNumSamples());
}

void AudioOscilloscope::copySamples (const juce::AudioBuffer<float>& buffer, const float* debug, int count) noexcept
{
    copySamples (buffer.getReadPointer (0), buffer.getNumSamples(), { debug, static_cast<size_t> (count) });
}

float AudioOscilloscope::toLogarithmic60 (float sample)
{
    // The base class is given the magnitude, and the sign is put back after, so that the trace is
    // mirrored about the centre line.
    return std::copysign (GraphicalComponent::toLogarithmic60 (std::abs (sample)), sample);
}

float AudioOscilloscope::toLogarithmic (float sample)
{
    return std::copysign (GraphicalComponent::toLogarithmic (std::abs (sample)), sample);
}

void AudioOscilloscope::timerCallback()
{
    followDevicePixels();
    collectPoints();

    // Read before `buildWaveforms`, which marks the points as drawn, because the count of silence
    // below still needs it.
    const auto numNew = outputBuffer.getNumNew();

    if (numNew == 0)
        return;

    const auto isSilent = buildWaveforms();

    // The display shows a flat line by now, and more silence would not change it. The ring has
    // been brought up to date all the same, for when the sound returns.
    if (isSilent && hasFallenSilent())
        return;

    totalSilence = isSilent ? totalSilence + numNew : 0;
    drawWaveform();
}

void AudioOscilloscope::collectPoints()
{
    // The debug buffer is fed even while there is no debug signal, so that both fill the same slots.
    fifo.readSamples (fifo.getNumReady(),
                      [this] (const Sample& sample)
                      {
                          // Happens once, at the first sample without debug after one with it,
                          // since the flag is then cleared.
                          if (debugIsActive && ! sample.hasDebug)
                              debugBuffer.clear();

                          debugIsActive = sample.hasDebug;
                          outputBuffer.addSample (sample.output, samplesPerPoint);
                          debugBuffer.addSample (sample.debug, samplesPerPoint);
                      });
}

/// Draws the new points into the ring, and tells whether all of them were silent.
bool AudioOscilloscope::buildWaveforms()
{
    juce::Graphics g (waveformImage);
    // Wipes what the ring's last round left in these columns. The column before them is kept, as
    // the new trace is joined to it.
    g.setColour (juce::Colours::black);
    fillAround (g, outputBuffer.getSize(), outputBuffer.getDrawnIndex(), outputBuffer.getNumNew(),
                { 0, waveformImage.getHeight() });

    const auto outputIsSilent = buildWaveform (g, outputBuffer, outputColour);
    // Kept apart from the line above: a single `&&` over both calls would leave the debug trace
    // undrawn whenever the output sounds. A missing debug signal counts as silent.
    const auto debugIsSilent = ! debugIsActive || buildWaveform (g, debugBuffer, debugColour);

    if (! debugIsActive)
        debugBuffer.lastRows.reset();

    // Only now, as clearing and drawing both go by the drawn index. The debug buffer is marked
    // even when it was not drawn, to stay in step with the other.
    outputBuffer.markDrawn();
    debugBuffer.markDrawn();
    return outputIsSilent && debugIsSilent;
}

bool AudioOscilloscope::buildWaveform (juce::Graphics& g, Buffer& buffer, juce::Colour colour) const
{
    const auto start = buffer.getDrawnIndex();
    const auto peak = buffer.getNewPeak();
    g.setColour (colour);

    // Also keeps a zero peak out of the division below when `normalise` is on.
    if (peak == 0)
    {
        buffer.lastRows = juce::Range (getRow (0) - 1, getRow (0) + 1);
        fillAround (g, buffer.getSize(), start - 1, buffer.getNumNew(), *buffer.lastRows);
        return true;
    }

    // Normalising goes by the peak of the new points, so the scale can differ from tick to tick.
    // With a peak of 0.25, a sample of 0.125 is drawn at half height.
    const auto fullScale = normalise ? peak : 1.0f;

    for (auto slot = start; slot < start + buffer.getNumNew(); ++slot)
    {
        // Rows count downwards, so the maximum gives the start of the range and the minimum its
        // end.
        juce::Range rows (getRow (buffer[slot].maximum / fullScale), getRow (buffer[slot].minimum / fullScale));

        // A point whose extremes share a row would otherwise draw nothing.
        if (rows.isEmpty())
            rows = rows.expanded (1);

        // Stretches the point to touch the last one, so that steep slopes leave no gap: after rows
        // 40 to 60, a point at 80 to 90 is drawn from 60 to 90. Ranges that already overlap stay
        // as they are.
        if (const auto last = buffer.lastRows)
            rows = { std::min (rows.getStart(), last->getEnd()), std::max (rows.getEnd(), last->getStart()) };

        fillAround (g, buffer.getSize(), slot - 1, 2, rows);
        buffer.lastRows = rows;
    }

    return false;
}

int AudioOscilloscope::getRow (float sample) const
{
    const auto height = amplitudeRange == AmplitudeRange::logarithmic60    ? toLogarithmic60 (sample)
                        : amplitudeRange == AmplitudeRange::logarithmic100 ? toLogarithmic (sample)
                                                                           : toLinear (sample);
    // In a picture 200 rows high, a height of 1 is row 0, a height of 0 is row 100 and a height of
    // -1 is row 200.
    const auto half = static_cast<float> (waveformImage.getHeight()) / 2;

    // NOLINTNEXTLINE(bugprone-incorrect-roundings): only rows above the picture are negative, and lround is a call.
    return static_cast<int> ((1 - std::clamp (height, -furthestHeight, furthestHeight)) * half + 0.5f);
}

/// How many columns after the oldest one the display starts.
int AudioOscilloscope::getDisplayOffset() const
{
    // The display is half as wide as the ring, so this skips the older half and ends at the newest
    // point.
    if (latchMode == Latch::off)
        return displayImage.getWidth();

    return (latchMode == Latch::debug ? debugBuffer : outputBuffer).findLoudest (displayImage.getWidth());
}

void AudioOscilloscope::drawWaveform()
{
    juce::Graphics g (displayImage);

    if (hasFallenSilent())
    {
        const auto bounds = displayImage.getBounds().toFloat();
        g.fillAll (juce::Colours::black);
        g.setColour (outputColour);
        g.drawLine (0, bounds.getCentreY(), bounds.getRight(), bounds.getCentreY(), 2.0f);
    }
    else
    {
        // The oldest column is at the write index. With a ring of 800, a write index of 100 and an
        // offset of 400, the display starts at column 500: the first copy fills its first 300
        // columns, and the second adds columns 0 to 99 of the ring.
        const auto start = (outputBuffer.getWriteIndex() + getDisplayOffset()) % waveformImage.getWidth();
        g.drawImageAt (waveformImage, -start, 0);
        g.drawImageAt (waveformImage, waveformImage.getWidth() - start, 0);
    }

    repaint();
}

PopupMenu AudioOscilloscope::createMenu()
{
    PopupMenu items;
    items.addSectionHeader ("OSCILLOSCOPE");
    items.addSubMenu (PopupString ("Latch"),
                      createChoices (Setting::axisOrLatch, latchNames, static_cast<int> (latchMode)));
    items.addSubMenu (PopupString ("Amplitude Range"), createAmplitudeMenu());
    return items;
}

void AudioOscilloscope::settingChosen (Setting setting, int choice)
{
    if (setting == Setting::axisOrLatch)
    {
        latchMode = static_cast<Latch> (choice);
        // Shows the choice at once, even if no new samples arrive.
        drawWaveform();
    }
}

void AudioOscilloscope::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // One step for each event, however far the wheel turned. Turning down puts more samples into a
    // point, and so more time into the picture. Points already drawn keep their old scale until
    // they scroll out.
    const auto change = wheel.deltaY < 0 ? 1 : wheel.deltaY > 0 ? -1 : 0;
    samplesPerPoint = std::clamp (samplesPerPoint + change, fewestSamplesPerPoint, mostSamplesPerPoint);
}

void AudioOscilloscope::paint (juce::Graphics& g)
{
    g.drawImage (displayImage, getLocalBounds().toFloat());
}

void AudioOscilloscope::resized()
{
    const auto ring = getPixelBounds (2);

    // Rescaling keeps the trace in view while the window is being sized; the first call starts
    // with a black ring.
    waveformImage = waveformImage.isValid() ? waveformImage.rescaled (ring.getWidth(), ring.getHeight())
                                            : juce::Image (juce::Image::RGB, ring.getWidth(), ring.getHeight(), true);
    displayImage = juce::Image (juce::Image::RGB, std::max (1, ring.getWidth() / 2), ring.getHeight(), true);

    for (auto* buffer : { &outputBuffer, &debugBuffer })
    {
        buffer->setSize (ring.getWidth());
        // These rows were measured in the old height, and the next point must not be joined to
        // them.
        buffer->lastRows.reset();
    }

    // The display image is new and blank, so it is filled here without waiting for a tick.
    drawWaveform();
}

} // namespace ateliq
