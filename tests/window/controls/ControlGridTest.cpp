/*
 * Works the controls of an open editor window with the mouse, automation and odd declarations, and
 * watches both ends of the connection. What the host is told is collected in toHost, and what the
 * mini plugin is told is read from its debug console. Changes cross between the two sides on a
 * tick, so tests tick before they look. Comparing complete lists shows that a change arrives once
 * and doesn't echo back.
 */
#include "support/Pixels.h"
#include "window/WindowFixture.h"

#include <cmath>
#include <random>

namespace ateliq
{
namespace
{

using Type = Declarations::Type;
using testing::ElementsAre;
using testing::IsEmpty;

/// Listens in on the host's side and on the mini plugin's.
struct ControlGridTest : test::WindowFixture, juce::AudioProcessorListener
{
    ControlGridTest()
    {
        open();
        // Listens only once the window is open, so toHost starts empty.
        processor.addListener (this);
    }

    ~ControlGridTest() override { processor.removeListener (this); }

    /// Has the mini plugin declare one more control, with the index 3.
    MiniPlugin::Control& declare (Type type, float min, float max, float initial)
    {
        auto& control = *effect().parameters.add (type, "Fourth", min, max, initial);
        window->setParameters (&effect().parameters);
        tick();
        // Discards what the mini plugin was told so far, so that a test reads only its own
        // actions.
        heard();
        return control;
    }

    template <typename Widget>
    Widget& widget (size_t index)
    {
        // Throws std::bad_cast, and so fails the test, if the widget is of another type.
        return dynamic_cast<Widget&> (*window->grid.getWidget (index));
    }

    /// The mini plugin's notifications since the last call.
    std::string heard()
    {
        brumo::Console* console = nullptr;
        processor.plugin->getDebugData (nullptr, nullptr, &console);

        char text[16384] {};
        // Taking the text also empties the console, so each notification is read once.
        console->take (text);
        return text;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override
    {
        toHost.emplace_back ("begin");
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { toHost.emplace_back ("end"); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        toHost.push_back ((juce::String (index) + " = " + juce::String (value, 2)).toStdString());
    }

    std::vector<std::string> toHost;
};

TEST_F (ControlGridTest, AutomationReachesTheWidgetsAndTheMiniPluginOnceAndNeverGoesBack)
{
    // The effect has been running since before the window opened.
    EXPECT_EQ (heard(), "Created\ncontrol 0 = 0.5\ncontrol 1 = 0\ncontrol 2 = 0\n");

    // Control 0 runs from 0 to 2, so the mini plugin gets 0.2469 while the slider shows 0.247. If
    // the slider wrote its rounded value back, the host's 0.12345 would change. The value just
    // below 1 must round to option 2 instead of being cut to 1.
    processor.setParameter (0, 0.12345f);
    processor.setParameter (1, std::nextafter (1.0f, 0.0f));
    processor.setParameter (2, 0.5f);
    tick();
    mouse (centreOf (widget<juce::Button> (2)), false);
    tick();

    EXPECT_DOUBLE_EQ (widget<juce::Slider> (0).getValue(), 0.247);
    EXPECT_EQ (widget<juce::ComboBox> (1).getText(), "Swapped");
    EXPECT_TRUE (widget<juce::Button> (2).getToggleState());
    EXPECT_EQ (heard(), "control 0 = 0.2469\ncontrol 1 = 2\ncontrol 2 = 0.5\n");
    EXPECT_FLOAT_EQ (processor.getParameter (0), 0.12345f);
    EXPECT_THAT (toHost, IsEmpty());

    // A value that is no number leaves the slider where it was.
    effect().parameters.controls[0].store (NAN);
    tick();
    EXPECT_DOUBLE_EQ (widget<juce::Slider> (0).getValue(), 0.247);
}

TEST_F (ControlGridTest, ADragIsOneGestureThatNeitherAutomationNorABuildLeavesOpen)
{
    auto& knob = widget<juce::Slider> (0);
    const juce::Point top { 50, 52 };

    mouse (top, false);
    mouse (top, true);
    EXPECT_THAT (toHost, ElementsAre ("begin", "0 = 0.50"));

    // While the knob is held, automation to 0 must not pull it from the middle of its range, 1.0.
    processor.setParameter (0, 0.0f);
    tick();
    EXPECT_NEAR (knob.getValue(), 1.0, 0.001);

    // The reload replaces the controls while the button is down. It has to end the gesture itself,
    // and the release that follows must not end it again.
    window->loadMiniPlugin ("MyEffect", true);
    mouse (top, false);
    EXPECT_EQ (std::count (toHost.begin(), toHost.end(), "begin"), 1);
    EXPECT_EQ (std::count (toHost.begin(), toHost.end(), "end"), 1);
}

TEST_F (ControlGridTest, MenusTogglesAndButtonsReportEachActionOnce)
{
    declare (Type::button, 0, 1, 0);

    choose (widget<juce::ComboBox> (1), "Inverted");
    click (widget<juce::Button> (2));

    // A button that is held over a tick still clicks.
    mouse (centreOf (widget<juce::Button> (3)), false);
    mouse (centreOf (widget<juce::Button> (3)), true);
    tick();
    mouse (centreOf (widget<juce::Button> (3)), false);
    tick();

    EXPECT_EQ (heard(), "control 1 = 1\ncontrol 2 = 1\ncontrol 3 = 0\n");
    // The button reaches the mini plugin only; the host gets gestures from the menu and the
    // toggle. Option 1 of 0 to 2 is 0.50 to the host.
    EXPECT_THAT (toHost, ElementsAre ("begin", "1 = 0.50", "end", "begin", "2 = 1.00", "end"));
}

TEST_F (ControlGridTest, EveryOptionOfALongMenuArrivesExactly)
{
    auto& control = declare (Type::menu, 0, 47, 0);
    control.optionCount = 48;
    window->setParameters (&effect().parameters);

    // Counts down because option 0 is already selected, and selecting it first would change
    // nothing. Each option has to survive the way through the host's 0 to 1 range, as 46 / 47
    // does, and come back as a whole number.
    for (auto option = 47; option >= 0; --option)
    {
        widget<juce::ComboBox> (3).setSelectedItemIndex (option, juce::sendNotificationSync);
        tick();
        EXPECT_EQ (control.load(), static_cast<float> (option));
        EXPECT_EQ (widget<juce::ComboBox> (3).getSelectedItemIndex(), option);
    }
}

TEST_F (ControlGridTest, AWheelSpringsBackWithinItsGestureUnlessItStartsAtZero)
{
    auto& control = declare (Type::wheel, 0, 1, 0.25f);

    drag ({ 275, 58 }, { 275, 56 });
    // The return to 0.25 comes before the end, so a host records it as part of the same gesture.
    EXPECT_THAT (toHost, ElementsAre ("begin", "3 = 0.50", "3 = 0.25", "end"));

    control.initial = 0;
    window->setParameters (&effect().parameters);
    drag ({ 275, 58 }, { 275, 56 });
    // With an initial value of 0 the wheel stays where it was let go.
    EXPECT_NEAR (control.load(), 0.5f, 0.001f);
}

TEST_F (ControlGridTest, OddDeclarationsAreShownAndWorkedWithoutHarm)
{
    constexpr auto huge = std::numeric_limits<float>::max();
    const std::array numbers { 0.0f, 1.0f, -5.0f, huge, -huge, INFINITY, -INFINITY, NAN, 1.0e-40f };
    const std::array places { -1, -1, -1, 0, 1, 30, 90, -70, INT_MAX, INT_MIN };
    const std::array counts { 0u, 1u, 5u, 129u, UINT_MAX };

    // The default seed makes each run draw the same values, so a failing round can be repeated.
    std::mt19937 random;
    const auto any = [&] (const auto& values) { return values[random() % values.size()]; };
    const auto anyBounds = [&] {
        return MiniPlugin::Bounds { any (places), any (places), any (places), any (places) };
    };

    auto& block = effect().parameters;

    for (auto round = 0; round < 12; ++round)
    {
        std::memset (static_cast<void*> (&block), 0xc3, sizeof (block)); // No text ends, and none is UTF-8.
        block.count = round == 0 ? UINT_MAX : 20;
        block.groupCount = any (counts);

        for (auto& control : block.controls)
        {
            control.type = static_cast<Type> (1 + random() % 7);
            control.bounds = anyBounds();
            control.optionCount = any (counts);

            // The four are drawn independently, so the minimum can equal or exceed the maximum and
            // the value can lie outside both.
            for (auto* number : { &control.min, &control.max, &control.initial, &control.value })
                *number = any (numbers);
        }

        for (auto& group : block.groups)
            std::tie (group.bounds, group.first, group.count) = std::tuple (anyBounds(), any (counts), any (counts));

        window->setParameters (&block);

        // Moves each slider to its end to send values back through these ranges. The cast gives
        // null for other widgets, which are passed over.
        for (size_t index = 0; index < 20; ++index)
            if (auto* slider = dynamic_cast<juce::Slider*> (window->grid.getWidget (index)))
                slider->setValue (slider->getMaximum(), juce::sendNotificationSync);

        // What is on screen does not depend on the block any more.
        block.controls[0].type = Type::menu;
        block.count = UINT_MAX;

        window->showCode (round % 2 == 0, false);
        tick();
        test::picture (*window);
        EXPECT_LE (window->getHeight(), WindowSize::largest.height);
    }

    // Whatever was declared, the host must be sent neither a value that isn't finite nor one of -1
    // or below.
    EXPECT_THAT (toHost, testing::Each (testing::Not (testing::ContainsRegex ("nan|inf|-[1-9]"))));
}

} // namespace
} // namespace ateliq
