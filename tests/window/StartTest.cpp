/*
 * Clicks at fixed points of the start page to show that its links answer only on the support tab.
 * The help's address and a count of callbacks tell what a click did.
 */
#include "window/Start.h"

#include "support/Mouse.h"
#include "support/Screenshot.h"

#include <gmock/gmock.h>

namespace ateliq::Code
{

TEST (Start, ALinkWorksOnlyOnItsOwnTab)
{
    Help help;
    auto reveals = 0;
    Start page (help, [&] { ++reveals; });

    const auto click = [&] (juce::Point<int> position) { page.mouseDown (test::mouseAt (page, position)); };
    const juce::Point<int> faq (85, 185), feedback (300, 200);

    // Each x selects a tab, where the places of both links must then do nothing.
    for (const auto& [name, x] : { std::pair { "build", 20 }, { "examples", 100 }, { "learn", 264 } })
    {
        click ({ x, 100 });
        click (faq);
        click (feedback);
        test::saveScreenshot (page, juce::String ("start-") + name, 2);
    }

    EXPECT_EQ (reveals, 0);

    click ({ 300, 100 });
    // Must leave the support tab open, or the links below would not answer.
    click ({ 92, 100 }); // between two tabs
    test::saveScreenshot (page, "start-support", 2);

    click (faq);
    EXPECT_THAT (help.getURL(), testing::EndsWith ("?url=faq.html"));
    click (feedback);
    EXPECT_THAT (help.getURL(), testing::EndsWith ("?url=feedback.html"));
    click ({ 300, 232 });
    EXPECT_EQ (reveals, 2);
}

} // namespace ateliq::Code
