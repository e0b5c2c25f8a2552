#include "journeys/Journey.h"

#include "support/Processes.h"
#include "workbench/Colours.h"

namespace ateliq::test
{
namespace
{

/// It prints, so that its own text and lldb's reach the console together.
constexpr auto source = R"(#include <brumo.h>

struct MyEffect : Effect
{
    Control gain = Knob ("Gain", 0, 1, 0.5);

    event prepare() { print ("Ready."); }

    void process()
    {
        Pitch note = 69;
        signal wet = in * gain;
        out = wet;
    }
};
)";

constexpr juce::Point<int> gutterOfLastStatement { 20, 463 }, debugTab { 95, 322 }, prompt { 300, 630 };
const juce::Rectangle<int> variablesArea { 410, 380, 190, 140 };
const auto variablesColour = brumodebug.withMultipliedBrightness (0.25f);

bool noDebuggerIsLeft()
{
    return findProcesses ("lldb").empty() && findProcesses ("debug-host").empty();
}

} // namespace

TEST_F (journey, debug)
{
    const auto showsVariables = [this]
    {
        return countPixels (variablesArea, variablesColour) > 10000
               && countPixels (variablesArea, juce::Colours::white, 40) > 100;
    };

    const auto promptHasText = [this] { return countPixels ({ 100, 625, 100, 10 }, juce::Colours::black, 120) > 0; };

    openHost();
    audio->setTone (0.5f);
    openEditor();
    replaceSource (source);

    click (gutterOfLastStatement);
    click (where (PanelButton::debug));
    await ("the variables", showsVariables);
    screenshot ("stopped");

    // The song plays on, dry.
    awaitPeak (0.5f);

    // At the prompt, one command takes the breakpoint away and another steps, which brings the code back.
    click (debugTab);
    await ("the console", [&] { return ! showsVariables(); });

    // A host that is slow to take the focus at the click may still close the line that the click has opened.
    await ("the command",
           [&]
           {
               click (prompt);
               press ("ctrl+a");
               type ("breakpoint disable 1");
               return waitUntil (promptHasText, std::chrono::seconds (3));
           });

    press ("Return");
    await ("the prompt to take it", [&] { return ! promptHasText(); });
    type ("next");
    press ("Return");
    await ("the variables after the step", showsVariables);
    screenshot ("stepped");

    click (where (PanelButton::resume));
    awaitPeak (0.25f);
    EXPECT_EQ (findProcesses ("debug-host").size(), 1u);

    // Off and on again in the gutter brings the breakpoint back.
    click (gutterOfLastStatement);
    click (gutterOfLastStatement);
    await ("the variables again", showsVariables);
    awaitPeak (0.5f);

    click (where (PanelButton::debug));
    awaitPeak (0.25f);
    await ("the run to end", [&] { return noDebuggerIsLeft() && ! showsVariables(); });
    click (debugTab);
    await ("the console", [this] { return countPixels (variablesArea, juce::Colours::white) > 10000; });
    screenshot ("ended");

    // The host is closed at a breakpoint, and must leave nothing behind.
    click (where (PanelButton::debug));
    await ("the variables of a second run", showsVariables);
    closeHost();
}

} // namespace ateliq::test
