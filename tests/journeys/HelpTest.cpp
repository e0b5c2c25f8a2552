#include "journeys/Journey.h"

#include "support/Pixels.h"
#include "support/Processes.h"

#include <csignal>

namespace ateliq::test
{

TEST_F (journey, help)
{
    const Area page (330, 340, 300, 300);
    const Point supportTab (320, 105), faqLink (95, 193);

    /// Waits for a page with text on it that differs from the last one and has stopped changing.
    const auto awaitPage = [&] (const juce::Image& last)
    {
        juce::Image shown;

        await ("a help page",
               [&]
               {
                   const auto before = std::exchange (shown, look (page));
                   return countPixels (page, juce::Colours::white, 16) > 30000
                          && countPixels (page, juce::Colours::black, 110) > 1000 && ! areSame (shown, last)
                          && areSame (shown, before);
               });

        return shown;
    };

    const auto awaitNoPage = [&]
    { await ("the editor to fill the panel", [&] { return countPixels (page, juce::Colour (0xff1e1e1e)) > 60000; }); };

    openHost();
    openEditor();
    EXPECT_TRUE (findProcesses ("ateliq-browser").empty());

    click (where (PanelButton::help));
    const auto welcome = awaitPage (look ({ 1, 1 }));
    screenshot ("welcome");

    click (where (PanelButton::help));
    awaitNoPage();

    click (supportTab);
    click (faqLink);
    awaitPage (welcome);
    screenshot ("faq");

    // The keys come back to the editor after a click in the page.
    click (page.getBottomLeft().translated (3, -3));
    click ({ 200, 600 });
    type ("// typed");
    press ("ctrl+s");
    await ("the typed text", [] { return projectFile ("src/MyEffect.k").loadFileAsString().contains ("// typed"); });

    // The host outlives the browser, and Help starts another.
    ::kill (findProcesses ("ateliq-browser").at (0), SIGKILL);
    await ("the view to notice", [&] { return countPixels (page, juce::Colour (0xfff5f5f5), 0) > 80000; });
    screenshot ("browser-gone");

    click (where (PanelButton::help));
    awaitNoPage();
    click (where (PanelButton::help));
    awaitPage (welcome);
}

} // namespace ateliq::test
