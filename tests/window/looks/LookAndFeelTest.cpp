/*
 * Paints single JUCE components with the window's look and feel and judges the picture by a few
 * telling pixels. The components are locals of the tests and so are destroyed before the look they
 * point to, which the fixture owns.
 */
#include "support/Pixels.h"
#include "window/looks/LookAndFeel_UI.h"

namespace ateliq
{
namespace
{

struct LookAndFeelTest : testing::Test
{
    juce::Image paint (juce::Component& component, int width, int height)
    {
        component.setLookAndFeel (&look);
        component.setSize (width, height);
        return test::picture (component);
    }

    LookAndFeel_UI look;
};

TEST_F (LookAndFeelTest, AToggleIsDarkOnlyWhileItIsOff)
{
    juce::TextButton button;
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::white);
    // The middle of a white button without text shows the plain face, so its brightness is that of
    // the drawn background.
    const auto brightness = [&] { return paint (button, 50, 20).getPixelAt (25, 10).getBrightness(); };
    const auto momentary = brightness();

    button.setClickingTogglesState (true);
    EXPECT_NEAR (brightness(), 0.58f, 0.02f);

    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (brightness(), momentary);
    EXPECT_GT (momentary, 0.9f);
}

TEST_F (LookAndFeelTest, AKnobIsAnArcOnlyAboveARadiusOfTwelve)
{
    juce::Slider knob (juce::Slider::Rotary, juce::Slider::NoTextBox);

    // The pixel lies just above the middle. It is painted in the small, filled knob and clear
    // inside the arc, and one more pixel of size makes the change.
    EXPECT_FALSE (paint (knob, 25, 25).getPixelAt (12, 9).isTransparent());
    EXPECT_TRUE (paint (knob, 26, 26).getPixelAt (12, 9).isTransparent());
}

TEST_F (LookAndFeelTest, ABarIsFilledFromItsLeftOrItsBottom)
{
    for (const auto style : { juce::Slider::LinearBar, juce::Slider::LinearBarVertical })
    {
        juce::Slider bar (style, juce::Slider::NoTextBox);
        // Half of JUCE's default range of 0 to 10 fills 20 of the 40 pixels. The point 10, 30 is
        // then in both the left and the bottom half, and 30, 10 in neither, so one pair of points
        // serves both styles.
        bar.setValue (5.0, juce::dontSendNotification);
        const auto image = paint (bar, 40, 40);

        EXPECT_FALSE (image.getPixelAt (10, 30).isTransparent());
        EXPECT_TRUE (image.getPixelAt (30, 10).isTransparent());
    }
}

} // namespace
} // namespace ateliq
