/*
 * Plays example projects and checks by pixel colours and positions that the graph, spectrum,
 * sonogram, scope and impulse response show what the signal should give. Expected positions are
 * worked out from frequencies and delays, then compared within a few pixels. The steps share one
 * editor, so the source, axis and playback chosen in one step carry over into the next.
 */
#include "journeys/Journey.h"

#include "support/Pixels.h"

#include <cmath>

namespace ateliq::test
{

TEST_F (journey, views)
{
    const Point sourceMenu (150, 285), playButton (262, 285), stopButton (308, 285), nowhere (200, 200);
    const Area analyser (tabOrigin.x, tabOrigin.y, 225, 233);
    const Area panel (4, 335, 631, 310);
    const juce::Colour card (0xfffff8d0);

    // Extents are found relative to the captured area, so its position is added to get coordinates
    // that can be clicked or searched again.
    const auto find = [&] (Area area, juce::Colour colour, int tolerance)
    { return findExtent (look (area), colour, tolerance) + area.getPosition(); };

    const auto awaitSpectrumPeakAt = [&] (double fractionOfWidth)
    {
        moveTo (nowhere);
        await ("the spectrum's peak at " + std::to_string (fractionOfWidth) + " of its width",
               [&]
               {
                   // The first white pixel found counts as the peak. It has to be in the top 150
                   // of 233 rows, which a flat line near the bottom is not.
                   const auto line = findPixels (look (analyser), juce::Colours::white, 100);
                   return ! line.empty() && line[0].y < 150
                          && std::abs (line[0].x - fractionOfWidth * analyser.getWidth()) < 2;
               });
    };

    // The filter example plots its response over the right half of the editor.
    openHost();
    openEditor();
    chooseProject ("Filter");
    build();
    await ("the filter's graph", [&] { return countPixels (panel, card) > 50000; });

    const auto graph = find (panel, card, 0);
    EXPECT_GT (graph.getX(), panel.getCentreX());
    EXPECT_GT (find (graph, juce::Colours::red, 100).getWidth(), graph.getWidth() / 2);

    // The read-out is red like the curve, so it shows only as more red than there was before the
    // pointer came.
    const auto curveAlone = countPixels (graph, juce::Colours::red, 100);
    moveTo (graph.getCentre());
    await ("the read-out", [&] { return countPixels (graph, juce::Colours::red, 100) > curveAlone; });

    // "sine.wav" is at 440 Hz, to which the ninth bin is nearest. The axis runs from 1 Hz to 24 kHz.
    constexpr auto binHz = 9 * 48000.0 / 1024;
    choose (sourceMenu, 12);
    click (playButton);
    showTab (Tab::spectrum);
    // Bin 9 is at 421.875 Hz, so the fraction is 6.045 / 10.086 = 0.599, or column 135 of 225.
    awaitSpectrumPeakAt (std::log (binHz) / std::log (24000));
    screenshot ("spectrum");

    // Frequency Axis > Logarithmic (music; base 2), which runs from 8 Hz to 10 kHz.
    rightClick (analyser.getTopLeft().translated (20, 20));
    const auto menu = awaitPopup();
    const Point firstRow (menu.getCentreX(), menu.getY() + 28);
    await ("the axes to choose from",
           [&]
           {
               // Moving away and back makes a new pointer movement at each try, until the popup
               // found is no longer the first menu.
               moveTo (firstRow.translated (-3, 0));
               moveTo (firstRow);
               return awaitPopup() != menu;
           });

    const auto axes = awaitPopup();
    // Goes sideways along the first row, since a slanting path to the last entry could cross other
    // rows of the first menu.
    moveTo (firstRow.withX (axes.getCentreX()));
    pickFromMenu ({ axes.getCentreX(), axes.getBottom() - 8 });
    awaitSpectrumPeakAt (std::log (binHz / 8) / std::log (10000 / 8));

    turnWheel (analyser.getCentre(), 4);
    // Each of the four steps widens the axis 1.1 times from its left edge, which takes the peak
    // from 0.556 to 0.814 of the width.
    awaitSpectrumPeakAt (std::pow (1.1, 4) * std::log (binHz / 8) / std::log (10000 / 8));

    showTab (Tab::sonogram);
    // Here frequency runs upwards, from 1 Hz at the bottom: 440 Hz is 0.603 of 233 rows, or 141
    // above it.
    const auto row = analyser.getBottom() - juce::roundToInt (analyser.getHeight() * std::log (440) / std::log (24000));
    await ("the sonogram's band",
           [&] { return countPixels (analyser.withY (row - 1).withHeight (2), juce::Colours::white, 70) > 60; });
    screenshot ("sonogram");

    click (graph.getTopRight().translated (-8, 8));
    await ("the graph to close", [&] { return countPixels (panel, card) < 1000; });

    // The compressor example has a debug signal.
    chooseProject ("Compressor");
    build();
    showTab (Tab::scope);
    await ("both traces",
           [&]
           {
               return find (analyser, juce::Colours::yellow, 0).getWidth() == analyser.getWidth()
                      && find (analyser, juce::Colours::white, 0).getHeight() > 10;
           });
    screenshot ("scope");
    click (stopButton);

    // The echo's first two repeats come after 0.3 s and 0.6 s at 0.5 and 0.2; its last audible one is the seventh.
    chooseProject ("Echo");
    build();
    choose (sourceMenu, -1);
    click (playButton);
    await ("the impulse response",
           [&] { return countPixels (panel, card) > 150000 && countPixels (panel, juce::Colours::green, 60) > 100; });
    screenshot ("impulse");

    const auto plot = find (panel, card, 0).reduced (22, 12);
    // The trimming leaves out the impulse at the left edge and whatever is lower than an eighth,
    // such as a third repeat at 0.08. The first two remain, at 1/7 and 2/7 of a width that spans
    // seven repeats of 0.3 s, and the higher one reaches half the height.
    const auto repeats =
        find (plot.withTrimmedLeft (5).withTrimmedBottom (plot.getHeight() / 8), juce::Colours::green, 60);
    EXPECT_NEAR (repeats.getX(), plot.getX() + plot.getWidth() / 7.0, 2);
    EXPECT_NEAR (repeats.getRight(), plot.getX() + plot.getWidth() * 2 / 7.0, 2);
    EXPECT_NEAR (repeats.getY(), plot.getCentreY(), 2);
}

} // namespace ateliq::test
