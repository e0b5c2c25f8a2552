/*
 * Connects the controls of the settings tab to the processor, the code panel and the open project,
 * and keeps the project list in step with what is installed. The selected path links the methods:
 * the list is refreshed, a path is selected, and what is selected is opened. Selecting from code
 * sends no notification, so the handler that forgives a crash and reloads is left to the user's
 * own choice. Showing a project's sources and loading its mini plugin are separate steps, which
 * lets one that is already running play on.
 */
#include "window/settings/SettingsActions.h"

#include "toolchain/ProjectName.h"
#include "toolchain/ProjectsFolder.h"
#include "window/Notes.h"
#include "window/settings/PresetText.h"
#include "workbench/menus/RichText.h"

namespace ateliq
{
namespace
{

juce::String pathOf (const Code::Project& project)
{
    return Code::projectPath (project.folder, project.name);
}

juce::String aboutText()
{
    const auto language = MiniPlugin::currentVersion;

    return juce::String ("(including Effect Ateliq and Synth Ateliq)\n\n"
                         "Ateliq Version: v" ATELIQ_VERSION "\n")
           + juce::String::formatted ("Brumo Version : v%u.%u.%u\n\n", language.major, language.minor, language.patch)
           + "Made by the Brumo project, with JUCE (https://juce.com).\n\n"
             "Your code is compiled, completed and debugged by this system's own Clang and LLDB, unmodified. "
             "They are part of the LLVM project (https://llvm.org), and licensed under the Apache License "
             "version 2.0 with LLVM Exceptions.";
}

} // namespace

SettingsActions::SettingsActions (Settings& settingsToUse, Code::Host& hostToUse, Code::Project& projectToUse,
                                  Code::Component& panel, const ControlGrid& gridToUse)
    : settings (settingsToUse),
      host (hostToUse),
      project (projectToUse),
      codePanel (panel),
      grid (gridToUse)
{
    // Binds a member function so that onAction follows it. onAction is looked up at the time of
    // the call, so one assigned after construction is used too. The project menu is shown
    // asynchronously, so there it runs before the user has picked an item.
    const auto then = [this] (void (SettingsActions::*action)())
    {
        return [this, action]
        {
            (this->*action)();
            onAction();
        };
    };

    settings.projectList.onChange = then (&SettingsActions::openChosenProject);
    settings.newButton.onClick = then (&SettingsActions::createProject);
    settings.menuButton.onClick = then (&SettingsActions::showProjectMenu);
    settings.aboutButton.onClick = then (&SettingsActions::showAboutBox);
    settings.languageList.onChange = then (&SettingsActions::chooseLanguage);
    settings.presetList.onChange = then (&SettingsActions::choosePreset);
    settings.copyButton.onClick = then (&SettingsActions::copySettings);
    settings.optimisationList.onChange = then (&SettingsActions::chooseOptimisation);

    updatePresetList();
    showLanguage();
}

void SettingsActions::updatePluginList()
{
    juce::StringArray found;
    processor.getPluginList (found);
    codePanel.getPluginList (found);
    found.sortNatural();

    // The list leaves itself alone when it holds these already, and the selection stays.
    const auto selected = getSelectedPath();
    paths = found;
    settings.updatePluginList (paths);
    // Ids follow the sorted order, so a new entry shifts those after it: in "a", "c" the id of "c"
    // is 2, and with "b" added it is 3. That is why the path is remembered, not the id.
    select (selected);
}

void SettingsActions::updatePresetList()
{
    juce::StringArray names;
    processor.getPresetList (names);
    settings.updatePresetList (names);
}

void SettingsActions::openCurrentProject()
{
    if (getSelectedPath().isNotEmpty())
        return;

    // Projects in different folders may share a name, which is all that a saved state has.
    const auto name = processor.getPluginName();
    juce::String match;

    // The project opened last wins over its namesakes. With x/Comb and y/Comb listed, x/Comb is
    // taken first, and y/Comb replaces it unless x/Comb is lastProjectPath. If neither is, the
    // last one listed stays.
    for (const auto& path : paths)
        if (Code::projectName (path) == name && (match.isEmpty() || match != processor.lastProjectPath))
            match = path;

    select (match);

    // The song may be playing through it already, and a reload would interrupt it.
    if (processor.runsLatest (name))
        showProject (match);
    else
        openSelectedProject();
}

void SettingsActions::followSong()
{
    if (processor.runsLatest (processor.getPluginName()))
        return;

    // Stopped here because openCurrentProject may find no project for the new name, and the old
    // mini plugin would then go on running.
    host.unloadMiniPlugin();
    // openCurrentProject does nothing while a project is selected, so the selection has to go
    // first.
    select ({});
    openCurrentProject();
}

void SettingsActions::followBuild()
{
    updatePluginList();

    // An existing selection is kept. The refresh has to come before this, as a path that is
    // missing from paths cannot be selected.
    if (getSelectedPath().isEmpty())
        select (pathOf (project));
}

juce::String SettingsActions::getSelectedPath() const
{
    return settings.projectList.getItemPath (settings.projectList.getSelectedId());
}

void SettingsActions::select (const juce::String& path)
{
    // The first path has the id 1. One that is not listed gives -1 + 1 = 0, which selects nothing.
    // A notification would run openChosenProject and reload the mini plugin.
    settings.projectList.setSelectedId (paths.indexOf (path) + 1, juce::dontSendNotification);
}

void SettingsActions::openChosenProject()
{
    // Asked for, so tried even if it has crashed the last time.
    Library::forgiveCrash (Code::projectName (getSelectedPath()));
    openSelectedProject();
}

void SettingsActions::openSelectedProject()
{
    const auto path = getSelectedPath();

    if (path.isEmpty())
        return;

    // Unloaded first, so that the previous mini plugin does not play on beside another project's
    // sources if the new one fails to load.
    host.unloadMiniPlugin();
    showProject (path);

    // The host has already said so if the version is to blame.
    if (! host.loadMiniPlugin (Code::projectName (path), true)
        && processor.getError() != Library::Error::incompatibleVersion)
        showNote (codePanel, "NB: No plugin loaded.");
}

void SettingsActions::showProject (const juce::String& path)
{
    if (path.isEmpty())
        return;

    processor.lastProjectPath = path;

    const auto hasSources = codePanel.load (path);
    codePanel.setEnabled (hasSources);
    showLanguage();

    if (! hasSources)
        showNote (codePanel, "NB: No source available.");
}

void SettingsActions::createProject()
{
    codePanel.create (
        [this] (const juce::String& path)
        {
            updatePluginList();
            select (path);
            openSelectedProject();
        });
}

void SettingsActions::showProjectMenu()
{
    // Our menus draw a plain text in black, enabled or not.
    const auto greyed = [] (const char* text) { return richText (text, {}, juce::Colours::grey); };

    // The menu is a member and is filled at each showing, so without this its items would pile up.
    projectMenu.clear();
    projectMenu.addItem (1, "Open Project Folder");
    projectMenu.addSeparator();
    projectMenu.addItem (2, greyed ("Export to Plugin"), false);
    projectMenu.addItem (3, greyed ("Export to WebAssembly"), false);
    projectMenu.setTopInset (2);

    // With a target, the menu takes the window's scale.
    projectMenu.showMenuAsync (PopupMenu::Options().withTargetComponent (settings.menuButton).withMousePosition(),
                               [] (int) {});
}

void SettingsActions::showAboutBox()
{
    dialogs.showMessage ("Brumo Ateliq", aboutText());
}

void SettingsActions::showLanguage()
{
    // Relies on the list having its languages in the order of the enumeration's values. No
    // notification, as that would run chooseLanguage.
    settings.languageList.setSelectedItemIndex (static_cast<int> (codePanel.getMode().language),
                                                juce::dontSendNotification);
}

void SettingsActions::chooseLanguage()
{
    const auto language = settings.languageList.getSelectedItemIndex() == 0 ? Code::Mode::cpp : Code::Mode::brumo;

    if (codePanel.setMode (language))
        return;

    const juce::String languageName = language == Code::Mode::cpp ? "C++" : "Brumo";

    dialogs.ask ("Create alternate version",
                 "Do you wish to create a " + languageName + " version of " + project.name + "?",
                 [this, language] (bool agreed)
                 {
                     if (agreed)
                         createAlternateVersion (language);

                     // Whatever the answer, the list goes back to the mode the panel is really in,
                     // so a refusal or a failure undoes the choice shown.
                     showLanguage();
                 });
}

void SettingsActions::createAlternateVersion (Code::Mode language)
{
    if (const auto created = project.create (pathOf (project), language); created.failed())
        return dialogs.showWarning ("Create alternate version", created.getErrorMessage());

    project.reload();

    // A mini plugin that had no sources at all has some now.
    if (codePanel.setMode (language))
        codePanel.setEnabled (true);
}

void SettingsActions::choosePreset()
{
    const auto id = settings.presetList.getSelectedId();

    // Nothing is selected, as every refill of the list leaves it.
    if (id < Settings::defaultPresetId)
        return;

    if (id == Settings::defaultPresetId)
    {
        const auto& controls = grid.getDeclarations().controls;

        // The default preset is not loaded as a program: each control gets its declared initial
        // value by index, and the values are announced once at the end.
        for (unsigned index = 0; index < controls.size(); ++index)
            processor.plugin->setParameter (index, controls[index].initial, false);

        processor.announceValues();
    }
    else
    {
        processor.setCurrentProgram (id - Settings::firstPresetId);
    }

    processor.markSongChanged();
}

void SettingsActions::copySettings()
{
    const auto& controls = grid.getDeclarations().controls;
    std::vector<float> values;

    // The size of values is also the next index to read: with two values stored, parameter 2 is
    // next. It ends with one value per control, in the same order.
    while (values.size() < controls.size())
        values.push_back (processor.getParameter (static_cast<int> (values.size()), false));

    juce::SystemClipboard::copyTextToClipboard (presetText (controls, values));
}

void SettingsActions::chooseOptimisation()
{
    project.optimisation = settings.optimisationList.getSelectedItemIndex();
    showNote (codePanel, "NB: Plugin must be rebuilt to apply optimisation change.");
}

} // namespace ateliq
