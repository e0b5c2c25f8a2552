#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace ateliq::test
{

/// What can be seen of the X server from outside the host. All areas are in the screen's pixels.
class Screen
{
public:
    Screen();
    ~Screen();

    Screen (const Screen&) = delete;
    Screen& operator= (const Screen&) = delete;

    bool hasWindowManager() const;

    /// All of the screen.
    juce::Rectangle<int> getArea() const;

    /// The plug-in's window inside its host's, once that is showing.
    std::optional<juce::Rectangle<int>> findPluginWindow() const;

    /// Every window that is showing directly on the screen, with its frame, from the bottom one to the top one.
    std::vector<juce::Rectangle<int>> getTopLevelWindows() const;

    juce::Image capture (juce::Rectangle<int> area) const;

    /// Which window has the keys, with the name of the first window around it that has one, for a message.
    std::string describeFocus() const;

private:
    _XDisplay* display;
};

} // namespace ateliq::test
