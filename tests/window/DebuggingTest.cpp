/*
 * Runs the whole window on an effect that writes through a null pointer, to show that the crash
 * stays out of the host. The fixture writes the source, starts the audio and opens the window; a
 * test then debugs and ends the session in its own way. Each finishes by checking that sound still
 * comes out and that the debugger's processes are gone.
 */
#include "support/AudioThread.h"
#include "support/Blocks.h"
#include "support/BuildHost.h"
#include "support/Processes.h"
#include "support/Screenshot.h"
#include "window/PluginAudioProcessorEditor.h"

#include <gmock/gmock.h>

namespace ateliq
{
namespace
{

using Button = Code::ButtonRow::Id;

/// The whole window on a playing processor. Its effect crashes on the first sample, wherever it runs.
struct Debugging : testing::Test
{
    static constexpr int lineBeforeTheCrash = 9;

    void SetUp() override
    {
        UpdateProjectFolder();
        test::writeSource ("MyEffect.k", R"(#include <brumo.h>

struct MyEffect : Effect
{
    Control gain = Knob ("Gain", 0, 1, 0.5);

    void process()
    {
        float* nowhere = nullptr;
        *nowhere = in * gain;
    }
};
)");
        test::prepare (processor, 48000, 512);
        audio.emplace (processor);

        window.emplace (processor);
        window->timerCallback();
        window->setSize (640, 310);
        window->showCode (true, false);
    }

    bool statusBecomes (const juce::String& text)
    {
        return test::waitUntil ([&] { return window->codePanel.getStatusBar().getText() == text; },
                                std::chrono::minutes (5));
    }

    Code::Editor& editor()
    {
        // The cast is to a reference, so it throws if the first tab holds anything but an editor.
        return dynamic_cast<Code::Editor&> (*window->codePanel.getTabs().getTabContentComponent (0));
    }

    // A failed ASSERT returns only from this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void stopAtABreakpoint()
    {
        editor().toggleBreakpoint (lineBeforeTheCrash);
        window->codePanel.debug();
        ASSERT_TRUE (statusBecomes ("Debugging paused."));
    }

    void expectAudioAndNoDebugger()
    {
        EXPECT_TRUE (test::waitUntil (audio->putsOut (1)));
        EXPECT_TRUE (test::waitUntil (
            [] { return test::findProcesses ("lldb").empty() && test::findProcesses ("debug-host").empty(); }));
    }

    // Members are destroyed from the last to the first: the window and the audio thread go before
    // the processor they use.
    PluginAudioProcessor processor { IPlugin::Type::effect };
    std::optional<test::AudioThread> audio;
    std::optional<PluginAudioProcessorEditor> window;
};

TEST_F (Debugging, ANullPointerWriteNeverRunsInTheHost)
{
    window->codePanel.debug();
    ASSERT_TRUE (statusBecomes ("Debugging exception."));
    // Waits for the variables too, so that the screenshot shows them.
    ASSERT_TRUE (test::waitUntil ([&] { return editor().getVariables().getText (1, 1).isNotEmpty(); }));
    EXPECT_EQ (editor().getLocation().line, lineBeforeTheCrash + 1);
    test::saveScreenshot (*window, "debugging-exception", 1.5f);

    window->codePanel.getButtons()[Button::debug].triggerClick();
    ASSERT_TRUE (statusBecomes ("Debugging stopped with errors. Unloading plugin."));
    expectAudioAndNoDebugger();
}

TEST_F (Debugging, TheWindowCanBeClosedAtABreakpoint)
{
    ASSERT_NO_FATAL_FAILURE (stopAtABreakpoint());
    window.reset();
    expectAudioAndNoDebugger();
}

TEST_F (Debugging, TheProjectCanBeSwitchedAtABreakpoint)
{
    ASSERT_NO_FATAL_FAILURE (stopAtABreakpoint());

    auto& list = window->settings.projectList;

    for (int id = 1; id <= list.getNumItems(); ++id)
        if (list.getItemPath (id) == "Echo")
            list.setSelectedId (id, juce::sendNotificationSync);

    EXPECT_EQ (window->project.name, "Echo");
    EXPECT_FALSE (window->codePanel.isDebugging());
    expectAudioAndNoDebugger();
}

} // namespace
} // namespace ateliq
