#pragma once

#include "window/controls/ControlGrid.h"
#include "window/settings/Settings.h"
#include "workbench/Component.h"

#include <functional>

namespace ateliq
{

/// What happens when the user works the "Settings" tab.
class SettingsActions
{
public:
    SettingsActions (Settings&, Code::Host&, Code::Project&, Code::Component& codePanel, const ControlGrid&);

    /// Lists the installed mini plugins and the projects. The selection stays, and nothing is loaded.
    void updatePluginList();
    void updatePresetList();

    /// Opens the project of the mini plugin that the song uses, and loads that unless it is running already from the
    /// file that is installed now. Nothing happens if the list does not have it, or if a project has been chosen
    /// already.
    void openCurrentProject();

    /// After a restored song has named another mini plugin: stops the one running, and opens the song's project.
    void followSong();

    /// Lists what has appeared by the end of a build, and selects the project that was built.
    void followBuild();

    /// Called after each action.
    std::function<void()> onAction = [] {};

private:
    juce::String getSelectedPath() const;
    void select (const juce::String& path);
    void openChosenProject();
    void openSelectedProject();

    /// Opens a project in the code panel, leaving the mini plugin as it is.
    void showProject (const juce::String& path);
    void createProject();
    void showProjectMenu();
    void showAboutBox();

    void showLanguage();
    void chooseLanguage();
    void createAlternateVersion (Code::Mode);

    void choosePreset();
    void copySettings();
    void chooseOptimisation();

    Settings& settings;
    Code::Host& host;
    PluginAudioProcessor& processor { *host.getProcessor() };
    Code::Project& project;
    Code::Component& codePanel;
    const ControlGrid& grid;

    juce::StringArray paths; ///< What the project list holds, in the order of its ids.
    PopupMenu projectMenu;
    Dialogs dialogs { settings };
};

} // namespace ateliq
