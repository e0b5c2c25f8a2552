/*
 * Pins down in pixels where tabbed contents and the logo beneath them go, and how wide the look
 * and feel makes a tab's button.
 */
#include "support/Pixels.h"
#include "support/Screenshot.h"
#include "workbench/Colours.h"
#include "workbench/LookAndFeel_TB.h"
#include "workbench/TabbedComponent.h"

namespace ateliq
{
namespace
{

TEST (Tabs, KeepTheirContentsAboveTheLogo)
{
    juce::Image logo (juce::Image::ARGB, 360, 64, false);
    logo.clear (logo.getBounds(), juce::Colours::red);

    juce::Component content;
    TabbedComponent_ tabs;
    tabs.setTabBarDepth (24);
    tabs.setIndent (4);
    tabs.addTab ("Scope", brumogrey, &content, false);
    tabs.setLogo (logo);
    tabs.setSize (300, 400);

    // The indent of 4 and one more pixel surround the content: it is 300 - 2 * 5 = 290 wide, and
    // below the bar's 24 and the indent it is 400 - 28 - 5 = 367 high.
    EXPECT_EQ (content.getBounds(), juce::Rectangle (5, 28, 290, 367));
    // The strip beside the only tab stays transparent.
    EXPECT_EQ (test::picture (tabs).getPixelAt (200, 10).getAlpha(), 0);

    tabs.setContentBottom (260);
    EXPECT_EQ (content.getBottom(), 256);

    const auto picture = test::saveScreenshot (tabs, "tabs-with-logo");
    // The logo's top right corner lies between these samples: three pixels further right or
    // higher, there is only the background.
    EXPECT_EQ (picture.getPixelAt (287, 265), juce::Colours::red);
    EXPECT_EQ (picture.getPixelAt (290, 265), brumogrey);
    EXPECT_EQ (picture.getPixelAt (287, 262), brumogrey);
}

TEST (Tabs, AHeadersTabMayBeNarrowerThanTheOthers)
{
    LookAndFeel_TB look;
    juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);

    const std::pair<juce::String, int> cases[] { { ".h", 24 },
                                                 { "i.k", 49 },
                                                 { juce::String::repeatedString ("W", 40), 193 } };

    for (const auto& [name, width] : cases)
    {
        juce::TabBarButton button (name, bar);
        EXPECT_EQ (look.getTabButtonBestWidth (button, 24), width) << name;
    }
}

} // namespace
} // namespace ateliq
