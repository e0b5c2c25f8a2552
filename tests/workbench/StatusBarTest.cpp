/*
 * Checks a status bar by the pixels that it paints and by the text that it holds while its
 * messages run out.
 */
#include "workbench/StatusBar.h"

#include "support/Pixels.h"
#include "support/Wait.h"

namespace ateliq
{
namespace
{

TEST (StatusBar, FillsItsShareOfTheWidthWhileItHasText)
{
    StatusBar bar;
    bar.setColour (StatusBar::fillColourId, juce::Colours::red);
    bar.setSize (202, 20);

    // Of the width of 202, 200 pixels can fill, so a progress of 0.5 gives 100 red ones. Progress
    // is clamped: 1.5 fills no more than 200, and -0.2 fills nothing.
    const std::tuple<const char*, double, int> cases[] {
        { " ", 0.5, 100 }, { " ", 1.5, 200 }, { " ", -0.2, 0 }, { "", 0.5, 0 }
    };

    for (const auto& [text, progress, expected] : cases)
    {
        bar.setTextToDisplay (text);
        bar.setProgress (progress);

        const auto picture = test::picture (bar);
        auto filled = 0;

        for (int x = 0; x < picture.getWidth(); ++x)
            filled += picture.getPixelAt (x, 10) == juce::Colours::red ? 1 : 0;

        EXPECT_EQ (filled, expected) << progress;
    }
}

TEST (StatusBar, AMessageGoesWithoutBeingPaintedButTakesNoLaterTextWithIt)
{
    StatusBar replaced, untouched;
    replaced.showMessage ("Saved.", 1);
    replaced.setTextToDisplay ("Compiling plugin... failed.");
    // This message lasts longer than the other one, so once it has gone, the other's time is up as
    // well and has had its chance to clear the later text.
    untouched.showMessage ("Saved.", 50);

    EXPECT_EQ (untouched.getText(), "Saved.");
    EXPECT_TRUE (test::waitUntil ([&] { return untouched.getText().isEmpty(); }));
    EXPECT_FALSE (untouched.hasCountdown());
    EXPECT_EQ (replaced.getText(), "Compiling plugin... failed.");
}

} // namespace
} // namespace ateliq
