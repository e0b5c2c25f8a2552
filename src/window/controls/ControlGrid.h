#pragma once

#include "engine/PluginAudioProcessor.h"
#include "window/controls/GridPlacement.h"
#include "window/looks/LookAndFeel_UI.h"

#include <functional>
#include <memory>
#include <vector>

namespace ateliq
{

/// The mini plugin's controls on screen: passes the user's moves on, and follows the values that change elsewhere.
///
/// It lies over the whole window, as a control may be anywhere, and takes clicks only on its widgets.
class ControlGrid final : public juce::Component
{
public:
    explicit ControlGrid (PluginAudioProcessor&);
    ~ControlGrid() override;

    /// Replaces all widgets. They take their values at the next `update`.
    void setDeclarations (Declarations);

    const Declarations& getDeclarations() const { return declarations; }
    const GridPlacement& getPlacement() const { return placement; }

    /// Null for a control that has none.
    juce::Component* getWidget (size_t index) const;

    /// Shows the values that the host, a preset or the mini plugin has changed, and has the mini plugin hear of them.
    /// Nothing goes back to the host, and a control that the user is holding is left alone.
    void update();

    /// Called after the user has worked a control.
    std::function<void()> onAction = [] {};

private:
    class Cell;

    PluginAudioProcessor& processor;
    Declarations declarations;
    GridPlacement placement;
    LookAndFeel_UI controlLookAndFeel;
    std::vector<std::unique_ptr<Cell>> cells; ///< By the control's index; null where there is no widget.

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlGrid)
};

} // namespace ateliq
