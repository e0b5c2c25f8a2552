#pragma once

#include "window/PluginAudioProcessorEditor.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace ateliq::test
{

/// The count for a long run, which scripts/stress asks for, or else the short one.
int rounds (int shortRun, int longRun);

/// The plug-in as a restless host holds it. For as long as it lives, one thread runs blocks of changing sizes, one
/// works the parameters and programs, and one saves and restores the state. The host restores the song that it has
/// just saved, so a pick of a project comes before that or after it.
class Instance
{
public:
    Instance();
    ~Instance();

    /// Opens the window on the desktop. It has not ticked yet.
    void showWindow();

    /// The same, and then it opens the code panel and waits until the projects folder has been refreshed.
    void openWindow();
    void closeWindow();

    /// Picks a project from the list in the settings, which the song then names.
    void chooseProject (const juce::String& path);

    /// The editor in the current tab.
    Code::Editor& editor() const;

    /// Ticks as fast as the compiler allows, until the new mini plugin has been loaded or the build has failed or has
    /// been dropped. True for the first.
    [[nodiscard]] bool finishBuild();
    [[nodiscard]] bool build();

    /// Starts a build and leaves it at the step with that status.
    void buildUpTo (const juce::String& step);

    /// What a block that begins after this call makes of an input of 1.
    float listen();

    juce::String status() const { return window->codePanel.getStatusBar().getText(); }

    /// What the "Errors" tab says. Empty without one.
    juce::String errors() const;

    PluginAudioProcessor processor;
    std::unique_ptr<PluginAudioProcessorEditor> window;

private:
    void runBlocks (std::stop_token);
    void workParameters (std::stop_token);
    void saveAndRestore (std::stop_token);

    std::atomic<int> blocks = 0;
    std::atomic<float> output = 0.0f;

    /// A song saved before a pick and restored after it would rightly take the window back to the song's project.
    std::mutex pickLock;
    std::vector<std::jthread> threads;
};

/// A source in the dialect whose output is its input times the factor, however its one knob stands.
juce::String sourceWithFactor (float factor);

/// Writes such a source as the project of that name, and returns its file.
juce::File writeProject (const juce::String& name, float factor);

/// Paints every open window, so that what painting loads, such as a typeface, does not depend on the screen's timing.
void paintWindows();

/// Presses a button and has its action run.
void click (juce::Button&);

} // namespace ateliq::test
