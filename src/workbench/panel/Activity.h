#pragma once

#include "engine/debug/Instance.h"
#include "toolchain/Host.h"
#include "toolchain/Template.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <optional>

namespace ateliq::Code
{

class Builder;
class Component;
class Debugger;
class Editors;

/// What the code panel is doing from tick to tick: it builds, it debugs, or it watches the mini plugin.
///
/// This owns the builder and the debugger, of which at most one runs, and has the panel show how they are getting on.
class Activity
{
public:
    /// All of these must outlive it. The panel may still be under construction.
    Activity (Component& panel, Editors&, Project&, Host&);
    ~Activity();

    /// Takes one step.
    void update();

    /// Starts a release build, in place of whatever is running.
    void rebuild();

    /// Starts the debugger, after a debug build if one is needed.
    void debug();

    /// Runs on from a breakpoint.
    void resume();

    /// Gives the audio back, and lets the next steps end the debugging session.
    void stopDebugger();

    /// Ends a build or a debugging session at once.
    void cancel();

    /// To be called before the mini plugin is unloaded.
    void prepareToUnload();

    /// Null unless one is running.
    const Builder* getBuilder() const { return builder.get(); }
    Debugger* getDebugger() const { return debugger.get(); }

    bool isDebugBuildLoaded() const { return debugBuildLoaded; }

private:
    void pollPlugin();
    bool flushConsole();
    void showProgress (const juce::String& text, double progress, juce::Colour fill);

    void startBuild (bool forDebugger);
    void stepBuilder();
    void finishBuild (Builder&);

    void startDebugger();
    void setDebugger (std::unique_ptr<Debugger>);
    void stepDebugger();
    void showDebug();

    Component& panel;
    Editors& editors;
    Project& project;
    Host& host;

    bool debugBuildLoaded = false;

    /// Held while a debug build is loaded that has never run under the debugger, because its sources changed while it
    /// was built and another had to follow. Whatever it does wrong would happen in the host.
    std::optional<Debug::Instance::Standby> untriedDebugBuild;

    std::unique_ptr<Builder> builder;
    std::unique_ptr<Debugger> debugger;
};

} // namespace ateliq::Code
