#pragma once

#include "window/analysers/GraphicalComponent.h"
#include "window/analysers/Spectrum.h"
#include "window/analysers/drow/FFTEngine.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace ateliq
{

/// What the spectrum and the sonogram share: frames of both signals transformed, a frequency axis with its zoom and
/// its read-out, a picture, and the menu.
class FrequencyView : public GraphicalComponent
{
public:
    /// Drops the samples that are waiting. The audio thread may go on writing meanwhile.
    void setFFTSizeLog2 (int);
    int getFFTSizeLog2() const { return sizeLog2; }

    float getZoom() const { return zoom; }

    /// Transforms and draws the newest whole frame, if more than a frame is waiting, and skips the ones before it.
    void process() override;

    PopupMenu createMenu() override;
    void mouseEnter (const juce::MouseEvent& event) override { mouseMove (event); }
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent& event) override { mouseMove (event); }
    void mouseExit (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

protected:
    struct MenuTexts
    {
        const char* title;
        std::array<const char*, 4> axes;
    };

    FrequencyView (int largestSizeLog2, int fftSizeLog2, const MenuTexts&);

    /// Draws the newest magnitudes of the output, and of the debug signal if there is one, into the picture.
    void render();

    /// Prepares the picture for the lines of a new frame.
    virtual void renderGrid (const Spectrum&) = 0;

    /// Draws one signal, given as a fraction of the full height for each bin. A fraction may be NaN.
    virtual void renderScopeLine (const Spectrum&, std::span<const float> heights, juce::Colour) = 0;

    /// How long the frequency axis is in the picture, before the zoom.
    virtual int getAxisLength() const = 0;

    /// After that many silent frames a further one would not change the picture.
    virtual int getFramesToSettle() const = 0;

    /// Stretches the picture to a new size.
    void resizeImage (juce::Rectangle<int>);

    Spectrum getSpectrum (int axisLength) const;

    /// Sets the font and colour, and gives the text, of the read-out at that offset.
    static juce::String prepareReadOut (juce::Graphics&, const Spectrum&, int offset);

    /// Has a line drawn at the frequency of that offset, and a dimmer one at each of its next four harmonics.
    static void drawHarmonics (juce::Graphics&, const Spectrum&, int offset,
                               const std::function<void (float)>& drawLine);

    juce::Image image;
    float zoom = 1.0f;
    std::optional<juce::Point<int>> mouse; ///< Where it is, while it is inside.

private:
    void settingChosen (Setting, int choice) override;
    bool readFrame();
    bool isFrameSilent() const;
    std::vector<float> getHeights (const drow::FFTEngine&) const;

    const MenuTexts menuTexts;
    int sizeLog2;
    drow::FFTEngine outputEngine, debugEngine;
    std::vector<float> outputBlock, debugBlock;
    bool hasDebug = false;
    Spectrum::Range frequencyAxis = Spectrum::Range::audio;

    float renderedRate = 0;
    int silentFrames = 0; ///< Rendered in a row, with nothing else changing.
};

} // namespace ateliq
