/*
 * Runs the same tests on the oscilloscope, the spectroscope and the sonogram through their common
 * base class. The parameter names the view to build, and each test gets a new one of 100 by 80
 * pixels. Most tests feed samples, tick, and then compare pictures, repaint counts or menu ticks.
 * Others put the audio side or the processing on a second thread, which has to end before the view
 * does.
 */
#include "window/analysers/AudioOscilloscope.h"
#include "window/analysers/Sonogram.h"
#include "window/analysers/Spectroscope.h"

#include "support/AllocationCounter.h"
#include "support/Menus.h"
#include "support/Mouse.h"
#include "support/Pixels.h"
#include "support/Repeatedly.h"
#include "support/Screenshot.h"
#include "support/Wait.h"
#include "window/analysers/Signals.h"

#include <gmock/gmock.h>

#include <limits>

namespace ateliq
{
namespace
{

using namespace test;

constexpr int linear = 512, over60dB = 513, normalise = 515;

/// What all three views have to do alike.
struct Analyser : testing::TestWithParam<std::string>
{
    // Reads the test parameter, so it works only within a parameterised test. A second call gives
    // a twin to compare with.
    static std::unique_ptr<GraphicalComponent> create()
    {
        std::unique_ptr<GraphicalComponent> made;

        if (GetParam() == "scope")
            made = std::make_unique<AudioOscilloscope>();
        else if (GetParam() == "spectrum")
            made = std::make_unique<Spectroscope> (16);
        else
            made = std::make_unique<Sonogram> (16);

        made->setSize (100, 80);
        return made;
    }

    std::vector<int> getMenuIds (bool tickedOnly) const
    {
        const auto menu = view->createMenu();
        std::vector<int> ids;

        // The iterator descends into sub-menus. Entries without a positive id, such as separators,
        // are skipped, and the ids keep their menu order.
        for (juce::PopupMenu::MenuItemIterator item (menu, true); item.next();)
            if (item.getItem().itemID > 0 && (item.getItem().isTicked || ! tickedOnly))
                ids.push_back (item.getItem().itemID);

        return ids;
    }

    /// Enough to fill any of the views.
    static constexpr int manyTicks = 48;

    std::unique_ptr<GraphicalComponent> view = create();
};

TEST_P (Analyser, RecoversFromSamplesThatAreNoSound)
{
    using Limits = std::numeric_limits<float>;

    const auto untroubled = create();

    // Normalise is a toggle, so choosing it twice restores it. Both views make the same choices
    // and get equally many samples, so their frames stay aligned for the comparison at the end.
    for (const auto id : { linear, normalise, over60dB, normalise })
    {
        for (const auto bad : { Limits::quiet_NaN(), Limits::infinity(), -1e30f, Limits::max(), Limits::denorm_min() })
        {
            const auto alternating = [bad, sign = 1.0f]() mutable { return bad * (sign = -sign); };
            play (*view, 3, alternating, steady (bad));
            play (*untroubled, 3, steady (0));
        }

        view->choose (id);
        untroubled->choose (id);
    }

    // The usual rate comes last, since the other view has kept it throughout.
    for (const auto rate : { 0.0f, -1.0f, 1e30f, Limits::quiet_NaN(), 44100.0f })
    {
        view->sampleRate = rate;
        play (*view, 3, sine (440));
        play (*untroubled, 3, sine (440));
    }

    // Long enough for everything drawn from the bad input to leave the picture, which must then
    // match pixel for pixel.
    play (*view, manyTicks, sine (440, 0.5));
    play (*untroubled, manyTicks, sine (440, 0.5));
    EXPECT_TRUE (areSame (picture (*view), picture (*untroubled)));
}

TEST_P (Analyser, WorksAtNoSizeAtAll)
{
    view->setSize (0, 0);
    view->mouseMove (mouseAt (*view, {}));
    play (*view, 3, sine (440), sine (50));

    view->setSize (100, 80);
    play (*view, manyTicks, sine (100));
    EXPECT_FALSE (findPixels (picture (*view), juce::Colours::white, 100).empty());
}

TEST_P (Analyser, RestsInSilenceAndWhileHidden)
{
    EXPECT_FALSE (view->isTimerRunning());
    view->setVisible (true);
    EXPECT_TRUE (view->isTimerRunning());

    // A reference, so it follows the running count, while settled below is a copy from one moment.
    const auto& repaints = RepaintCounter::attachTo (*view);
    play (*view, 5, sine (440), sine (50));
    play (*view, manyTicks, steady (0));

    const auto settled = repaints;
    play (*view, 10, steady (0));
    tick (*view);
    EXPECT_EQ (repaints, settled);

    play (*view, 2, steady (0), sine (50));
    EXPECT_GT (repaints, settled);

    view->setVisible (false);
    EXPECT_FALSE (view->isTimerRunning());
}

TEST_P (Analyser, TicksItsSettingsAndTakesEveryChoiceWhileAudioRuns)
{
    const std::map<std::string, std::vector<int>> defaults { { "scope", { 257, 512 } },
                                                             { "spectrum", { 258, 513, 769, 1034 } },
                                                             { "sonogram", { 258, 513, 515, 769, 1036 } } };
    EXPECT_EQ (getMenuIds (true), defaults.at (GetParam()));
    EXPECT_THAT (getMenuIds (false), testing::SizeIs (GetParam() == "scope" ? 3 + 4 : 4 + 4 + 14 + 8));

    const auto output = sine (440), debug = sine (50);
    std::atomic<int> blocks = 0;

    // Declared after the signals and the counter that it uses, so it is destroyed before them.
    const auto audio = repeatedly (
        [&]
        {
            view->sampleRate = 48000;
            feed (*view, 256, output, blocks % 100 < 50 ? debug : Signal());
            ++blocks;
        });

    for (const auto id : getMenuIds (false))
    {
        const auto wasTicked = testing::Value (getMenuIds (true), testing::Contains (id));
        view->choose (id);
        // A chosen id ends up ticked, except that normalise switches over.
        EXPECT_EQ (testing::Value (getMenuIds (true), testing::Contains (id)), id != normalise || ! wasTicked) << id;

        // 150 blocks of 256 are 38400 samples, more than the largest frame of 32768, and they
        // cover stretches both with and without a debug signal.
        for (const auto enough = blocks + 150; blocks < enough;)
            tick (*view);

        turnWheel (*view, 1);
        view->setSize (view->getWidth() + 1, 80);
    }
}

TEST_P (Analyser, TakesSamplesWithoutAllocatingEvenWhenNobodyReadsThem)
{
    const std::vector<float> block (4096, 0.5f);
    const AllocationCounter allocations;

    // Nothing ticks here, so the view has to cope with more samples than it can keep. The block is
    // built before the counter, so its own allocation isn't counted.
    for (int count = 0; count <= 4096; count += 64)
    {
        view->copySamples (block.data(), count);
        view->copySamples (block.data(), count, std::span (block).first (static_cast<size_t> (count / 2)));
    }

    EXPECT_EQ (allocations.count(), 0u);
}

TEST_P (Analyser, OpensItsMenuOnTheRightButtonAndTakesItAlong)
{
    view->addToDesktop (0);
    view->setVisible (true);
    view->mouseDown (mouseAt (*view, {}, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (openMenuWindow(), nullptr);

    view->mouseDown (mouseAt (*view, {}, juce::ModifierKeys::rightButtonModifier));
    ASSERT_NE (openMenuWindow(), nullptr);
    saveScreenshot (*openMenuWindow(), GetParam() + "-menu", 2);

    // The first choice of the first sub-menu.
    for (const auto key : { juce::KeyPress::downKey, juce::KeyPress::rightKey, juce::KeyPress::returnKey })
        pressInMenu (juce::KeyPress (key));

    // No view starts with 256 ticked, so this can't succeed before the key presses have arrived.
    EXPECT_TRUE (waitUntil ([&] { return getMenuIds (true).front() == 256; }));

    view->mouseDown (mouseAt (*view, {}, juce::ModifierKeys::rightButtonModifier));
    // The menu is still open here and must close with its view, leaving no component on the
    // desktop.
    view.reset();
    EXPECT_TRUE (waitUntil ([&] { return juce::Desktop::getInstance().getNumComponents() == 0; }));
}

TEST_P (Analyser, CanBeServedByATimeSliceThread)
{
    juce::TimeSliceThread thread ("Analyser");
    const auto before = picture (*view);

    thread.addTimeSliceClient (view.get());
    thread.startThread();
    // More than the 4096 samples that the sonogram needs for its first frame.
    feed (*view, 5000, sine (440));

    // The oscilloscope leaves everything to its timer.
    view->setVisible (GetParam() == "scope");
    EXPECT_TRUE (waitUntil ([&] { return ! areSame (picture (*view), before); }));
    // Waits without a time limit, so the thread no longer calls the view when the fixture destroys
    // it.
    thread.stopThread (-1);
}

INSTANTIATE_TEST_SUITE_P (Each, Analyser, testing::Values ("scope", "spectrum", "sonogram"),
                          [] (const auto& instance) { return instance.param; });

} // namespace
} // namespace ateliq
