#include "support/Pixels.h"
#include "support/Repeatedly.h"
#include "window/WindowFixture.h"
#include "workbench/graph/Graph.h"

namespace ateliq
{
namespace
{

using ViewsInWindow = test::WindowFixture;

TEST_F (ViewsInWindow, ShowTheDebugSignalAndTheGraphThroughReloadsWhileAudioRuns)
{
    test::installPlugin ("MyEffect");
    open();

    // A square wave, which the test effect also puts out as its debug signal.
    const auto audio = test::repeatedly ([this, level = -0.8f]() mutable { runBlock (level = -level); });

    for (int tab = 0; tab < 3; ++tab)
    {
        ASSERT_TRUE (window->loadMiniPlugin ("MyEffect", false));
        window->tabs.setCurrentTabIndex (tab);

        auto& view = *window->tabs.getCurrentContentComponent();
        const auto showsYellow = [&]
        { return ! test::findPixels (test::picture (view), juce::Colours::yellow, 100).empty(); };

        EXPECT_TRUE (test::waitUntil (showsYellow)) << tab;
        EXPECT_TRUE (test::waitUntil ([&] { return window->codePanel.getGraph().isVisible(); })) << tab;
        EXPECT_EQ (window->codePanel.getGraph().getPlot().series[0].size(), 3u);
    }

    window.reset();
}

} // namespace
} // namespace ateliq
