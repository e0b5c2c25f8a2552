#include "support/Pixels.h"
#include "support/Repeatedly.h"
#include "support/Screenshot.h"
#include "window/WindowFixture.h"
#include "window/analysers/Signals.h"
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

TEST_F (ViewsInWindow, TheScopeAndTheSonogramDrawInThePixelsOfAHostsScale)
{
    // A host's wrapper holds the window, and gives it the host's scale once it is open.
    juce::Component host;
    host.setBounds (40, 40, 1280, 620);
    host.addToDesktop (0);
    host.setVisible (true);

    window = std::make_unique<PluginAudioProcessorEditor> (processor);
    host.addAndMakeVisible (*window);
    tick();
    window->setSize (640, 310);

    for (const auto tab : { 2, 0 })
        window->tabs.setCurrentTabIndex (tab);

    window->setScaleFactor (2.0f);

    // What the view draws at the host's scale: a stretched picture would blur each edge into a further pixel.
    const auto findDrawn = [] (GraphicalComponent& view, const juce::String& name)
    {
        const auto image = test::saveScreenshot (view, name + "-in-a-scaled-host", 2.0f);
        return test::findExtent (image, juce::Colours::white, 230);
    };

    // A steady trace is two pixels high, and a frame of 4096 samples adds a column five pixels wide.
    auto& scope = dynamic_cast<GraphicalComponent&> (*window->tabs.getTabContentComponent (0));
    test::play (scope, 8, test::steady (0.5f));
    EXPECT_EQ (findDrawn (scope, "scope").getHeight(), 2);

    window->tabs.setCurrentTabIndex (2);
    auto& sonogram = dynamic_cast<GraphicalComponent&> (*window->tabs.getTabContentComponent (2));
    test::feed (sonogram, 4097, test::sine (1000));
    test::tick (sonogram);
    EXPECT_EQ (findDrawn (sonogram, "sonogram").getWidth(), 5);

    window.reset();
}

TEST_F (ViewsInWindow, TheSpectrumAndTheSonogramTakeEveryOutputSampleOfABlockLongerThanTheDebugSignal)
{
    constexpr int longBlock = 20000, sizeMenu = 1024, largestSizeLog2 = 15;

    test::prepare (processor, sampleRate, longBlock);
    open();

    // A mini plugin's debug signal has room for 16384 frames.
    effect().afterGetDebugData = [] (auto&, int& count, auto&, auto&) { count = std::min (count, 16384); };

    for (const auto tab : { 1, 2 })
    {
        window->tabs.setCurrentTabIndex (tab);
        auto& view = dynamic_cast<GraphicalComponent&> (*window->tabs.getCurrentContentComponent());
        view.choose (sizeMenu + largestSizeLog2);
        tick();

        // Two blocks hold more than a frame of 32768 samples, unless samples are lost.
        for (auto block = 0; block < 2; ++block)
        {
            juce::AudioBuffer<float> tone (2, longBlock);

            for (auto i = 0; i < longBlock; ++i)
                for (auto channel : { 0, 1 })
                    tone.setSample (
                        channel, i,
                        std::sin (juce::MathConstants<float>::twoPi * 1000 * float (block * longBlock + i) / 48000));

            test::runThrough (processor, tone);
        }

        tick();

        // A frame that has been transformed shows the tone, in the output's colour or the debug signal's over it.
        const auto picture = test::picture (view);
        const auto tone = test::findExtent (picture, juce::Colours::white, 100)
                              .getUnion (test::findExtent (picture, juce::Colours::yellow, 100));
        EXPECT_FALSE (tone.isEmpty()) << tab;
        EXPECT_LT (tone.getY(), view.getHeight() / 2) << tab;
    }
}

} // namespace
} // namespace ateliq
