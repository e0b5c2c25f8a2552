#pragma once

#include "engine/Library.h"
#include "toolchain/Host.h"
#include "toolchain/Mode.h"
#include "toolchain/Template.h"
#include "workbench/Dialogs.h"
#include "workbench/LookAndFeel_TB.h"
#include "workbench/StatusBar.h"
#include "workbench/TabbedComponent.h"
#include "workbench/console/Console.h"
#include "workbench/editor/BrumoCodeTokeniser.h"
#include "workbench/editor/Editors.h"
#include "workbench/panel/Activity.h"
#include "workbench/panel/ButtonRow.h"
#include "workbench/panel/SourceTabs.h"

#include <functional>
#include <memory>

namespace ateliq::Code
{

class Graph;
class Help;
class ImpulsePlot;

/// The code panel: the project's sources in tabs, the console, the graph, the help view, and the buttons that build
/// and debug. Its `Activity` runs at most one build or one debugging session, a step for each `update`.
///
/// Message thread only, except for what `Console` and `Graph` say of themselves.
class Component : public juce::Component
{
public:
    /// The project and the host must outlive the panel. The host is not called before the first `update`.
    Component (Project&, Host&);
    ~Component() override;

    /// One tick of the window's timer.
    void update();

    /// Saves the project, and tells the user whether that worked.
    void save();

    /// Opens the project with that path below "src", in the current language or else in the other. False when it has
    /// sources in neither. The project that is already open keeps its unsaved text.
    bool load (const juce::String& path);

    /// Changes the language, unless the project lacks its sources.
    bool setMode (Mode);

    /// The language, and whether a debug build is loaded.
    BuildMode getMode() const { return { language, activity.isDebugBuildLoaded() }; }

    /// Asks the user for a new project and writes its files. If that happens, the project is opened and
    /// the callback is given its path.
    void create (std::function<void (const juce::String& path)> onCreated);

    /// Makes the picture in that file the project's background.
    void background (const juce::File&);
    Editor* getBackgroundEditor() const;

    /// Adds the edition's projects to a list of installed mini plugins.
    void getPluginList (juce::StringArray&) const;

    /// Starts a release build, in place of whatever is running.
    void rebuild() { activity.rebuild(); }

    /// Starts the debugger, after a debug build if one is needed.
    void debug() { activity.debug(); }

    /// To be called before the mini plugin is unloaded. Ends a debugging session at once, and forgets that a debug
    /// build is loaded.
    void prepareToUnload() { activity.prepareToUnload(); }

    bool isBuilding() const { return activity.getBuilder() != nullptr; }
    bool isDebugging() const { return activity.getDebugger() != nullptr; }

    /// Shows a failure of the mini plugin in the status bar.
    void setError (Library::Error);

    /// Gives the console the tab for that mode, or takes its tab away. Unless `keep`, its text is cleared.
    void setConsole (Console::Mode, bool keep);

    /// Shows a failed build's output in the "Errors" tab. With null, takes the console's tab away.
    void showErrors (Builder*);

    /// Empties the console and switches it on, for a mini plugin that is about to start. An "Errors" tab goes.
    void clearConsole();

    /// Whether there is an "Errors" tab, and whether the console has a tab at all.
    bool errors() const { return console.mode == Console::Mode::Errors; }
    bool hasConsole() const { return console.mode != Console::Mode::None; }

    /// Plots a recorded WAV file in the "Impulse" tab.
    void plotImpulseResponse (const juce::File&);

    /// Shows or hides the help view beside the tabs.
    void showHelp (bool);

    StatusBar& getStatusBar() { return statusBar; }
    TabbedComponent_& getTabs() { return tabs; }
    ButtonRow& getButtons() { return buttons; }
    Console& getConsole() { return console; }
    Graph& getGraph() { return *graph; }
    Help& getHelp() { return *help; }

    bool keyPressed (const juce::KeyPress&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void resized() override;

private:
    /// Makes the source tabs anew, and returns whether the project has the current language.
    bool reinit();
    void addEditor (const SourceTab&);
    void layOutTabsAndHelp();
    void buttonPressed (ButtonRow::Id);
    void loadOrUnload();
    void updateControls();

    Project& project;
    Host& host;
    Mode language = Mode::brumo;

    LookAndFeel_TB lookAndFeel;
    BrumoCodeTokeniser tokeniser;
    juce::StretchableLayoutManager split;
    juce::StretchableLayoutResizerBar resizerBar;

    TabbedComponent_ tabs;
    Editors editors { tabs };
    Console console;
    ButtonRow buttons;
    StatusBar statusBar;
    std::unique_ptr<ImpulsePlot> impulsePlot;
    std::unique_ptr<Graph> graph;
    std::unique_ptr<Help> help;
    Dialogs dialogs { *this };
    Activity activity { *this, editors, project, host };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Component)
};

} // namespace ateliq::Code
