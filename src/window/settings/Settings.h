#pragma once

#include "window/settings/CPUMeter.h"
#include "window/settings/TreeComboBox.h"

namespace ateliq
{

/// The widgets of the "Settings" tab. What they do is up to `SettingsActions`.
class Settings final : public juce::Component
{
public:
    /// The ids in `presetList`: "Default", and then the mini plugin's presets in their order.
    static constexpr int defaultPresetId = 1, firstPresetId = 2;

    Settings();

    /// Refills the project list, with ids that count from 1, unless it holds those paths already. Nothing is selected
    /// after a refill.
    void updatePluginList (const juce::StringArray& paths);

    /// Refills the presets, up to the first that has no name. The last choice stays on show without being selected,
    /// so that choosing it again counts as a change.
    void updatePresetList (const juce::StringArray& names);

    TreeComboBox projectList;
    juce::TextButton newButton { "+" }, menuButton { "..." }, aboutButton { "About" };
    ComboBox languageList; ///< Its item indexes are the values of `Code::Mode`.
    ComboBox presetList;
    juce::TextButton copyButton { "Copy Settings to Clipboard" };
    CPUMeter cpuMeter;
    ComboBox optimisationList; ///< Its item indexes are those of the `Code::Optimisation` tables.

private:
    void add (juce::ComboBox&, juce::Rectangle<int> area);
    void add (juce::TextButton&, juce::Rectangle<int> area, int connectedEdges = 0);
    void addLabel (juce::Label&, const juce::String& text, juce::Component& above);
    void fillOptimisationList();

    juce::Label projectLabel, presetLabel, performanceLabel, optimiseLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Settings)
};

} // namespace ateliq
