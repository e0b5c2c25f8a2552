/*
 * Fills the tabs with the project's sources and keeps the console, graph, help view and buttons in
 * step with the panel's activity. `reinit` makes the source tabs anew, and opening a project or
 * changing its language leads there. A tick of `update` moves the activity on first, then sets the
 * controls from the state it left. Code that adds or removes tabs calls `resized` afterwards,
 * because the top row is laid out from the right edge of the last tab.
 */
#include "workbench/Component.h"

#include "engine/ErrorText.h"
#include "toolchain/Background.h"
#include "toolchain/Debugger.h"
#include "toolchain/Discovery.h"
#include "toolchain/ProjectName.h"
#include "workbench/Colours.h"
#include "workbench/editor/CodeFont.h"
#include "workbench/graph/ImpulsePlot.h"
#include "workbench/help/Help.h"
#include "workbench/panel/NewProject.h"
#include "workbench/panel/PanelLayout.h"
#include "workbench/panel/ProjectState.h"

namespace ateliq::Code
{
namespace
{

constexpr int tabBarDepth = 24, tabIndent = 4;
constexpr int savedMessageMs = 5000;

constexpr auto impulseTab = "Impulse";
constexpr auto newProjectTitle = "New Project";

/// The items of the layout that shares the width between the tabs and the help view.
enum SplitItem { tabsItem, barItem, helpItem };

struct ConsoleTab
{
    const char* title;
    juce::Colour colour;
};

// The title is also the key by which `setConsole` finds the tab again. `None` has no tab, so
// callers check `hasConsole` first.
ConsoleTab tabFor (Console::Mode mode)
{
    switch (mode)
    {
        case Console::Mode::Output: return { "Output", juce::Colour (0xffc0c0c0) };
        case Console::Mode::Errors: return { "Errors", juce::Colours::darkred };
        case Console::Mode::Debug: return { "Debug", brumodebug };
        case Console::Mode::None: break;
    }

    return { "", {} };
}

} // namespace

Component::Component (Project& projectToShow, Host& hostToUse)
    : project (projectToShow),
      host (hostToUse),
      resizerBar (&split, barItem, true),
      buttons ([this] (ButtonRow::Id id) { buttonPressed (id); }),
      impulsePlot (std::make_unique<ImpulsePlot>()),
      graph (std::make_unique<Graph>()),
      help (std::make_unique<Help>())
{
    setLookAndFeel (&lookAndFeel);

    tabs.setTabBarDepth (tabBarDepth);
    tabs.setIndent (tabIndent);

    // Negative sizes are shares of the width.
    split.setItemLayout (tabsItem, -0.1, -1.0, -0.5);
    split.setItemLayout (barItem, 4.0, 4.0, 4.0);
    // At a width of 800, the help view asks for 400 pixels and can be dragged to between 80 and
    // 720.
    split.setItemLayout (helpItem, -0.1, -0.9, -0.5);

    statusBar.setColour (StatusBar::backgroundColourId, brumogrey);

    addAndMakeVisible (tabs);
    addChildComponent (resizerBar);
    addAndMakeVisible (buttons);
    addAndMakeVisible (statusBar);
    // Added hidden. `updateControls` and `showHelp` decide when these two appear.
    addChildComponent (*graph);
    addChildComponent (*help);

    // Last, as it works on the tabs, the graph and the console set up above.
    reinit();
}

Component::~Component()
{
    // Cancelled while the editors and the console it works with are still alive.
    activity.cancel();
    // The look and feel is a member, so it is gone before the base class is destroyed and must be
    // let go here.
    setLookAndFeel (nullptr);
}

void Component::update()
{
    // There is no peer until the panel is in a window on the desktop, so this is tried at each
    // tick until it succeeds.
    if (! help->isAttached() && getPeer() != nullptr)
        help->attach (this);

    activity.update();
    updateControls();
}

void Component::updateControls()
{
    // `isDebugging` comes first, since the debugger is null outside a session.
    const auto debuggerHas = [this] (auto flag) { return isDebugging() && activity.getDebugger()->has (flag); };
    const auto paused = debuggerHas (Debug::State::paused);
    // Read before `buttons.show` changes it, to tell below whether the top row needs a new layout.
    const auto resumeWasShown = buttons[ButtonRow::Id::resume].isVisible();

    buttons.show ({ .pluginLoaded = host.isPluginLoaded(),
                    .debugBuildLoaded = activity.isDebugBuildLoaded(),
                    .helpShown = help->isVisible(),
                    .building = isBuilding(),
                    .buildingForDebugger = isBuilding() && activity.getBuilder()->mode.debug,
                    .debugging = isDebugging(),
                    .paused = paused });

    if (paused != resumeWasShown)
        resized();

    statusBar.setColour (StatusBar::backgroundColourId, activity.isDebugBuildLoaded() ? brumodebug : brumogrey);

    // The graph lies just where the variables do.
    const auto showsVariables = debuggerHas (Debug::State::stopped);
    const auto showsBackground = tabs.getCurrentTabName() == project.background.file.getFileName();

    graph->setVisible (graph->isEnabled() && graph->hasContent() && ! showsBackground && ! help->isVisible()
                       && ! showsVariables);
}

void Component::setError (Library::Error error)
{
    // The colour changes for every value, but the text only where `describe` has one. Otherwise
    // the old text stays.
    statusBar.setColour (StatusBar::fillColourId, error == Library::Error::none ? brumogrey : brumoerror);

    if (const auto* text = describe (error))
        statusBar.setTextToDisplay (text);
}

void Component::save()
{
    if (const auto result = project.save(); result.failed())
    {
        statusBar.showMessage ("Could not save " + project.name + ".", savedMessageMs);
        dialogs.showWarning ("Effect Ateliq Error", result.getErrorMessage());
        return;
    }

    const auto note = project.describeFilesThatBecameUtf8();
    statusBar.showMessage (note.isNotEmpty() ? note : "Saved " + project.name + ".", savedMessageMs);
}

bool Component::load (const juce::String& path)
{
    if (isOpen (project, path))
    {
        project.reload();
    }
    else
    {
        // Both would go on with the names and sources of the new project.
        activity.cancel();
        project.load (path);
    }

    // If the current language has no sources, the other is tried. A project with only C++ sources,
    // opened in Brumo, fails in `reinit`, and `setMode` then switches to C++. With sources in
    // neither, the language stays as it was and the tabs are hidden.
    return reinit() || setMode (otherThan (language));
}

bool Component::setMode (Mode newLanguage)
{
    if (listSourceTabs (project, newLanguage).empty())
        return false;

    // `exchange` stores the new language and returns the old one. The same language needs work
    // only if the tabs are hidden, which means that the last `reinit` found no sources.
    if (std::exchange (language, newLanguage) == newLanguage && tabs.isVisible())
        return true;

    return reinit();
}

void Component::create (std::function<void (const juce::String&)> onCreated)
{
    const auto onAnswer = [this, onCreated = std::move (onCreated)] (int button, const juce::String& typed)
    {
        if (typed.isEmpty())
            return;

        // The number follows the order of the buttons given to `prompt` below, where "Brumo" is 0.
        const auto chosen = button == 0 ? Mode::brumo : Mode::cpp;
        const auto path = toProjectPath (typed, chosen);
        auto result = checkNewProject (path, chosen);

        // Files are written only if the check has passed, and `result` then holds whichever
        // failure came first.
        if (result.wasOk())
            result = project.create (path, chosen);

        if (result.failed())
            return dialogs.showWarning (newProjectTitle, result.getErrorMessage());

        // Set before `load`, so that it looks first for the sources just written.
        language = chosen;
        load (path);
        onCreated (path);
    };

    dialogs.prompt (newProjectTitle, "Enter a name for your plugin:", { "Brumo", "C++" }, onAnswer);
}

void Component::background (const juce::File& file)
{
    juce::MemoryBlock picture;

    // A file that can't be read leaves the present background as it is.
    if (! file.existsAsFile() || ! file.loadFileAsData (picture))
        return;

    project.background.document.loadText (encodeBackground (picture), true);

    // An open background tab only needs a new picture. Otherwise one is added, and the top row has
    // to make room for it.
    if (auto* editor = getBackgroundEditor())
        return editor->updatePicture();

    addEditor (backgroundTabOf (project));
    resized();
}

Editor* Component::getBackgroundEditor() const
{
    return editors.findEditor (project.background.file.getFileName());
}

void Component::getPluginList (juce::StringArray& list) const
{
    Code::getPluginList (list, project.type);
}

bool Component::reinit()
{
    graph->clear();
    console.discardPending();
    // The console's tab goes before `clearTabs`, while it can still be found by its title. The
    // tabs then go before the editors they show.
    setConsole (Console::Mode::None, false);
    tabs.clearTabs();
    editors.clear();

    const auto sourceTabs = listSourceTabs (project, language);

    for (const auto& tab : sourceTabs)
        addEditor (tab);

    resized();
    // The visibility is also the result, and `setMode` reads it later to see whether the tabs were
    // filled.
    tabs.setVisible (! sourceTabs.empty());
    return tabs.isVisible();
}

void Component::addEditor (const SourceTab& tab)
{
    // Editors fill the first tabs, so their count is the place of the next one. With two sources
    // and the console at index 2, a background goes to 2 and the console moves to 3.
    const auto index = editors.size();

    auto* editor = editors.add (std::make_unique<Editor> (*tab.source, project, &tokeniser));
    editor->setName (tab.source->file.getFileName());
    editor->setFont (codeFont());
    // Null outside a session. A background tab added during one gets the running debugger.
    editor->setDebugger (activity.getDebugger());
    // The `false` leaves the editor's ownership with `editors`.
    tabs.addTab (tab.title, brumogrey, editor, false, index);

    if (tab.joinsPrevious)
    {
        // The tab before must exist, so the first source tab may not ask to be joined.
        tabs.getTabbedButtonBar().getTabButton (index - 1)->setConnectedEdges (juce::Button::ConnectedOnRight);
        tabs.getTabbedButtonBar().getTabButton (index)->setConnectedEdges (juce::Button::ConnectedOnLeft);
    }
}

void Component::setConsole (Console::Mode newMode, bool keep)
{
    // With the mode unchanged, nothing is cleared, even without `keep`.
    if (console.mode == newMode)
        return;

    if (hasConsole())
    {
        const auto index = tabs.indexOfTab (tabFor (console.mode).title);

        // Only a user who is looking at the console is moved to the first tab. Others stay where
        // they are.
        if (index == tabs.getCurrentTabIndex())
            tabs.setCurrentTabIndex (0);

        tabs.removeTab (index);
    }

    // A debugging session starts with an empty console whatever `keep` says.
    if (! keep || newMode == Console::Mode::Debug)
        console.clear();

    console.mode = newMode;

    if (hasConsole())
    {
        const auto tab = tabFor (newMode);
        tabs.addTab (tab.title, tab.colour, &console, false);
        tabs.setCurrentTabIndex (tabs.getNumTabs() - 1);
    }

    resized();
}

void Component::showErrors (Builder* failedBuild)
{
    setConsole (failedBuild != nullptr ? Console::Mode::Errors : Console::Mode::None, false);

    // After `setConsole`, which clears the text when it changes the mode and would wipe this
    // output.
    if (failedBuild != nullptr)
        console.setOutput (*failedBuild);
}

void Component::clearConsole()
{
    if (errors())
        showErrors (nullptr);

    console.clear();
}

void Component::plotImpulseResponse (const juce::File& file)
{
    if (! impulsePlot->plot (file))
        return;

    // The tab is added once and used again for later plots, until `reinit` clears it. The plot
    // itself belongs to the panel.
    if (tabs.indexOfTab (impulseTab) < 0)
        tabs.addTab (impulseTab, brumogrey, impulsePlot.get(), false);

    tabs.setCurrentTabIndex (tabs.indexOfTab (impulseTab));
    resized();
}

void Component::showHelp (bool shouldBeShown)
{
    if (help->isVisible() == shouldBeShown)
        return;

    help->setVisible (shouldBeShown);
    resized();
}

void Component::buttonPressed (ButtonRow::Id id)
{
    switch (id)
    {
        case ButtonRow::Id::resume: activity.resume(); break;
        case ButtonRow::Id::debug: isDebugging() ? activity.stopDebugger() : debug(); break;
        case ButtonRow::Id::help: showHelp (! help->isVisible()); break;
        case ButtonRow::Id::save: save(); break;
        case ButtonRow::Id::unload: loadOrUnload(); break;

        case ButtonRow::Id::build:
            // A press during a build is ignored, whereas the shortcut in `keyPressed` starts the
            // build afresh.
            if (! isBuilding())
                rebuild();
            break;
    }

    // Shows the effect at once instead of at the next tick.
    updateControls();
}

void Component::loadOrUnload()
{
    if (host.isPluginLoaded())
        return host.unloadMiniPlugin();

    // First, so that the console is on for what the mini plugin prints as it starts.
    clearConsole();

    // Asked for, so tried even if it has crashed the last time.
    Library::forgiveCrash (project.name);
    host.loadMiniPlugin (project.name, false);
}

bool Component::keyPressed (const juce::KeyPress& key)
{
    static constexpr std::pair<char, void (Component::*)()> shortcuts[] {
        { 'b', &Component::rebuild },
        { 'd', &Component::debug },
        { 's', &Component::save },
    };

    for (const auto& [letter, action] : shortcuts)
    {
        // The command modifier is Cmd on macOS and Ctrl elsewhere. A text character of 0 matches
        // whatever character the key typed.
        if (key == juce::KeyPress (letter, juce::ModifierKeys::commandModifier, 0))
        {
            (this->*action)();
            return true;
        }
    }

    return false;
}

void Component::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (! event.mods.isCtrlDown())
        return juce::Component::mouseWheelMove (event, wheel);

    if (editors.isEmpty())
        return;

    const auto font = editors.getFirst()->getFont();
    // One step per event, never below 1: from 12 the height goes to 13 or 11, and from 1 down it
    // stays at 1. A `deltaY` of 0 counts as down.
    const auto height = std::max (1.0f, font.getHeight() + (wheel.deltaY > 0.0f ? 1.0f : -1.0f));

    for (auto* editor : editors)
        editor->setFont (font.withHeight (height));
}

void Component::resized()
{
    constexpr int leastHeight = 41;

    if (getHeight() >= leastHeight)
        layOutTabsAndHelp();

    // Without tabs the index is -1, the button is null, and the top row starts from 0. The tabs
    // are laid out before this, so that the button's right edge is up to date.
    const auto* lastTab = tabs.getTabbedButtonBar().getTabButton (tabs.getNumTabs() - 1);
    const auto topRow = layOutTopRow (getWidth(), lastTab != nullptr ? tabs.getX() + lastTab->getRight() : 0,
                                      buttons[ButtonRow::Id::resume].isVisible());
    buttons.setBounds (topRow.buttons);
    statusBar.setBounds (topRow.statusBar);

    // The graph's place comes from the first editor. If no width is left for it, it keeps its old
    // bounds.
    if (const auto* editor = editors.getFirst())
        if (const auto area = layOutGraph (getWidth(), editor->getBounds(), editor->getScrollbarThickness());
            area.getWidth() > 0)
            graph->setBounds (area);
}

void Component::layOutTabsAndHelp()
{
    resizerBar.setVisible (help->isVisible());

    if (! help->isVisible())
        return tabs.setBounds (getLocalBounds());

    // The layout manager only shares out the width.
    tabs.setSize (tabs.getWidth(), getHeight());

    // Below the tab bar, overlapping it by one pixel: in a panel 500 high, they run from 23 to
    // 499.
    for (auto* belowTopRow : std::initializer_list<juce::Component*> { &resizerBar, help.get() })
        belowTopRow->setBounds (
            belowTopRow->getBounds().withY (tabBarDepth - 1).withHeight (getHeight() - tabBarDepth));

    // In the order of `SplitItem`, whose values are the indices given to `setItemLayout`.
    juce::Component* items[] { &tabs, &resizerBar, help.get() };
    // The first `false` sets the items side by side, and the second keeps the y and height given
    // to each above.
    split.layOutComponents (items, static_cast<int> (std::size (items)), 0, 0, getWidth(), getHeight(), false, false);
}

} // namespace ateliq::Code
