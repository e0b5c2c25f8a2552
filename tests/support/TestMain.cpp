#include "support/ScratchHome.h"
#include "support/VirtualDisplay.h"

#include <gmock/gmock.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq::test
{
namespace
{

/// Gives the run a display and a message loop, and each test a home of its own.
class Surroundings final : public testing::EmptyTestEventListener
{
    void OnTestProgramStart (const testing::UnitTest&) override
    {
        if (ATELIQ_TESTS_OPEN_WINDOWS)
            display.emplace();
        else
            ::setenv ("DISPLAY", "none", 1); // Without one, JUCE tries ":0", which may be another test's.

        juce.emplace();
    }

    void OnTestStart (const testing::TestInfo&) override { scratchHome.emplace(); }
    void OnTestEnd (const testing::TestInfo&) override { scratchHome.reset(); }

    void OnTestProgramEnd (const testing::UnitTest&) override
    {
        juce.reset();
        display.reset();
    }

    std::optional<VirtualDisplay> display;
    std::optional<juce::ScopedJuceInitialiser_GUI> juce;
    std::optional<ScratchHome> scratchHome;
};

} // namespace
} // namespace ateliq::test

int main (int argc, char** argv)
{
    testing::InitGoogleMock (&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append (new ateliq::test::Surroundings);
    return RUN_ALL_TESTS();
}
