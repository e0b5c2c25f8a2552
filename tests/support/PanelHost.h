/*
 * Joins a build host, a project and a code panel so that tests can drive the panel without a
 * window on the screen. The class attaches itself to the processor as its window, so graph and
 * console updates arrive in the overrides below and go on to the panel. A timer refreshes the
 * panel every 50 ms while messages are being delivered.
 */
#pragma once

#include "engine/ProcessorWindow.h"
#include "support/BuildHost.h"
#include "workbench/Component.h"
#include "workbench/graph/Graph.h"

namespace ateliq::test
{

/// A code panel on a real processor, with what the window does for the two, but without the window.
class PanelHost : public BuildHost, private ProcessorWindow, private juce::Timer
{
public:
    explicit PanelHost (IPlugin::Type type = IPlugin::Type::effect) : BuildHost (type), project (type)
    {
        panel.setSize (640, 300);
        panel.setVisible (true);
        processor.attachWindow (*this);
        startTimer (50);
    }

    ~PanelHost() override
    {
        // The panel lets go first, while the processor still has its window and all members are
        // alive.
        panel.prepareToUnload();
        processor.detachWindow (*this);
    }

    /// Presses one of the panel's buttons, which does nothing if it is disabled.
    void press (Code::ButtonRow::Id id)
    {
        panel.getButtons()[id].triggerClick();
        // A triggered click is only posted as a message, so it takes effect here, before the
        // caller looks at the result.
        deliverMessages();
    }

    juce::String getStatus() { return panel.getStatusBar().getText(); }
    juce::String getTabNames() { return panel.getTabs().getTabNames().joinIntoString (" "); }

    Code::Editor& getEditor (int tab = 0)
    {
        // The cast to a reference throws if the tab holds something other than an editor.
        return dynamic_cast<Code::Editor&> (*panel.getTabs().getTabContentComponent (tab));
    }

    bool loadMiniPlugin (const juce::String& name, bool quiet) override
    {
        const auto loaded = BuildHost::loadMiniPlugin (name, quiet);
        // Reloads after a failed load too.
        project.reload();
        return loaded;
    }

    void unloadMiniPlugin() override
    {
        panel.prepareToUnload();
        BuildHost::unloadMiniPlugin();
    }

    // Declared ahead of the panel, whose initialiser needs it.
    Code::Project project;
    Code::Component panel { project, *this };

private:
    void timerCallback() override { panel.update(); }

    void analyse (const AudioDebugBuffer&, std::span<const float>, float) override {}
    void updateGraph (const brumo::Graph& graph) override { panel.getGraph().update (graph); }
    void postToConsole (std::string_view text) override { panel.getConsole().post (text); }
    void setPlaybackState (bool) override {}
    void followSong() override {}
    void setParameters (MiniPlugin::Parameters*) override {}
    void showWarning (const juce::String& title, const juce::String& text) override
    {
        BuildHost::showWarning (title, text);
    }
};

} // namespace ateliq::test
