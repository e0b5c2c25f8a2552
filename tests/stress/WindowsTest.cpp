/*
 * Closes the plugin's window in the middle of each activity in a table and checks that no
 * component, recording or loaded plugin outlives it. One instance serves the whole test, and its
 * window is opened and closed around each activity. The table is gone through once before the
 * footprint is measured, and then again to see whether it has grown.
 */
#include "stress/Footprint.h"
#include "stress/Instance.h"
#include "support/Alerts.h"
#include "support/Menus.h"
#include "support/Processes.h"

#include <gmock/gmock.h>

namespace ateliq::test
{
namespace
{

// Shared by two activities, so each pass through the table leaves two recordings.
void record (Instance& instance)
{
    click (instance.window->transport.recordButton);
    instance.listen();
    EXPECT_NE (instance.processor.getRecordingState(), RecordingState::idle);
}

/// What the window can be in the middle of when the host closes it.
const std::pair<const char*, void (*) (Instance&)> activities[] {
    { "nothing", [] (Instance&) {} },
    { "compiling", [] (Instance& instance) { instance.buildUpTo ("Compiling plugin..."); } },
    { "linking", [] (Instance& instance) { instance.buildUpTo ("Linking plugin..."); } },
    { "debugging",
      [] (Instance& instance)
      {
          instance.editor().toggleBreakpoint (5);
          instance.window->codePanel.debug();
          // Closing has to find the debugger stopped at the breakpoint, so this waits for minutes
          // if need be.
          EXPECT_TRUE (waitUntil ([&] { return instance.status() == "Debugging paused."; }, std::chrono::minutes (4)));
      } },
    { "a prompt",
      [] (Instance& instance)
      {
          click (instance.window->settings.newButton);
          EXPECT_NE (openAlert(), nullptr);
      } },
    { "a menu",
      [] (Instance& instance)
      {
          instance.window->transport.audioSourceMenu.showPopup();
          EXPECT_NE (openMenuWindow(), nullptr);
      } },
    { "completing",
      [] (Instance& instance)
      {
          instance.editor().keyPressed ({ juce::KeyPress::spaceKey, juce::ModifierKeys::ctrlModifier, ' ' });
          EXPECT_NE (openMenuWindow(), nullptr);
      } },
    { "recording", record },
    { "saving a recording",
      [] (Instance& instance)
      {
          record (instance);
          // Does not wait for the saving to end, so that the window can close during it.
          click (instance.window->transport.stopButton);
      } },
    { "help",
      [] (Instance& instance)
      {
          instance.window->showHelp (true);
          // The help is shown by a separate process, which has to be there before the window
          // closes.
          EXPECT_TRUE (waitUntil ([] { return ! findProcesses ("WebKitWebProcess").empty(); }));
      } },
    { "its first tick",
      [] (Instance& instance)
      {
          // Replaces the window that the loop has opened with a new one, which gets a single tick
          // before it is closed.
          instance.closeWindow();
          instance.showWindow();
          instance.window->timerCallback();
      } },
    { "a build that has ended", [] (Instance& instance) { EXPECT_TRUE (instance.build()) << instance.errors(); } },
};

TEST (Windows, CloseInTheMiddleOfAnythingAndLeaveNothingBehind)
{
    writeProject ("MyEffect", 0.5f);
    Instance instance;

    const auto openAndClose = [&] (int times)
    {
        for (auto time = 0; time < times; ++time)
        {
            for (const auto& [name, begin] : activities)
            {
                SCOPED_TRACE (name);

                instance.openWindow();
                begin (instance);
                paintWindows();
                instance.closeWindow();
                // Messages still queued are delivered with the window already gone, and before the
                // checks below.
                deliverMessages();

                ASSERT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
                ASSERT_EQ (instance.processor.getRecordingState(), RecordingState::idle);
                // The project halves its input, so 0.5 here would mean that its plugin is still
                // loaded.
                ASSERT_EQ (instance.listen(), 1.0f);
            }
        }

        // A recording is the user's, and stays where it is.
        const auto recordings = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                    .findChildFiles (juce::File::findFiles, false, "RecordedOutput*.wav");
        // One pass leaves 2 files and 17 passes leave 34. They are deleted below so that the next
        // call counts from none.
        EXPECT_EQ (recordings.size(), 2 * times);

        for (const auto& recording : recordings)
            recording.deleteFile();
    };

    // An ASSERT inside the lambda only leaves the lambda. This one also ends the test, before a
    // footprint is measured after a failed pass.
    ASSERT_NO_FATAL_FAILURE (openAndClose (1));
    const auto before = Footprint::measure();

    // 17 times round the activities are over 200 windows.
    openAndClose (rounds (1, 17));
    EXPECT_TRUE (hasNotGrownSince (before));
}

} // namespace
} // namespace ateliq::test
