#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace ateliq::Code
{

/// The buttons at the top right of the code panel. They report presses and show the state that they are given.
class ButtonRow : public juce::Component
{
public:
    enum class Id { resume, debug, help, save, unload, build };

    struct State
    {
        bool pluginLoaded = false;
        bool debugBuildLoaded = false;
        bool helpShown = false;
        bool building = false;
        bool buildingForDebugger = false;
        bool debugging = false;
        bool paused = false;
    };

    static constexpr int height = 20, buttonWidth = 47, resumeWidth = 57;

    /// Of the whole row, with the place of "Resume", which is empty unless the debugger has paused.
    static constexpr int width = resumeWidth + 5 * (buttonWidth - 1);

    explicit ButtonRow (const std::function<void (Id)>& onPress);

    /// Repaints only the buttons that change.
    void show (const State&);

    juce::TextButton& operator[] (Id id) { return buttons[static_cast<size_t> (id)]; }

private:
    std::array<juce::TextButton, 6> buttons;
};

} // namespace ateliq::Code
