// What the code panel does from tick to tick: it builds, it debugs, or it watches the mini plugin.

#include "workbench/Component.h"

#include "engine/PluginAudioProcessor.h"
#include "toolchain/Debugger.h"
#include "workbench/Colours.h"
#include "workbench/graph/Graph.h"
#include "workbench/help/Help.h"
#include "workbench/panel/ErrorText.h"
#include "workbench/panel/ProjectState.h"

namespace ateliq::Code
{
namespace
{

const juce::Colour releaseBuildFill { 0x804898c0 };

} // namespace

void Component::update()
{
    const auto* processor = host.getProcessor();
    mode.debug = processor != nullptr && processor->plugin->isDebug();

    if (! help->isAttached() && getPeer() != nullptr)
        help->attach (this);

    if (isBuilding())
        stepBuilder();
    else if (isDebugging())
        stepDebugger();
    else
        pollPlugin();

    updateControls();
}

void Component::updateControls()
{
    const auto paused = isDebugging() && debugger->has (Debug::State::paused);
    const auto resumeWasShown = buttons[ButtonRow::Id::resume].isVisible();

    buttons.show ({ .pluginLoaded = host.isPluginLoaded(),
                    .debugBuildLoaded = mode.debug,
                    .helpShown = help->isVisible(),
                    .building = isBuilding(),
                    .buildingForDebugger = isBuilding() && builder->mode.debug,
                    .debugging = isDebugging(),
                    .paused = paused });

    if (paused != resumeWasShown)
        resized();

    statusBar.setColour (StatusBar::backgroundColourId, mode.debug ? brumodebug : brumogrey);

    const auto showsBackground = tabs.getCurrentTabName() == project.background.file.getFileName();

    // The graph lies just where the variables do.
    const auto showsVariables = isDebugging() && debugger->has (Debug::State::stopped);
    graph->setVisible (graph->isEnabled() && graph->hasContent() && ! showsBackground && ! help->isVisible()
                       && ! showsVariables);
}

void Component::showProgress (const juce::String& text, double progress, juce::Colour fill)
{
    statusBar.setTextToDisplay (text);
    statusBar.setProgress (progress);
    statusBar.setColour (StatusBar::fillColourId, fill);
}

bool Component::flushConsole()
{
    // When something has held up the message thread, JUCE's timer ticks twice within a millisecond or so.
    return ! console.isTooSoon() && console.update();
}

void Component::stopActivity()
{
    if (isBuilding() || isDebugging())
        statusBar.setTextToDisplay ({});

    builder.reset();
    setDebugger (nullptr);
}

//== Watching the mini plugin ==========================================================================================

void Component::pollPlugin()
{
    auto* processor = host.getProcessor();

    if (processor == nullptr)
        return;

    // Text without a tab was printed during a build.
    if (flushConsole() || (! hasConsole() && ! console.output.isEmpty()))
        setConsole (Console::Mode::Output, true);

    const auto error = processor->getError();

    if (error == Library::Error::none)
        return;

    if (error == Library::Error::crashed || error == Library::Error::timedOut)
    {
        // Before the error is reset, or the audio thread could run the mini plugin once more.
        processor->bypass = true;
        statusBar.setProgress (1.0);
        setError (error);
    }
    else if (! errors() && ! statusBar.hasCountdown())
    {
        statusBar.setTextToDisplay ({});
    }

    processor->resetError();
}

void Component::setError (Library::Error error)
{
    statusBar.setColour (StatusBar::fillColourId, error == Library::Error::none ? brumogrey : brumoerror);

    if (const auto* text = describe (error))
        statusBar.setTextToDisplay (text);
}

void Component::loadOrUnload()
{
    if (host.isPluginLoaded())
        return host.unloadMiniPlugin();

    // First, so that the console is on for what the mini plugin prints as it starts.
    console.clear();
    host.loadMiniPlugin (project.name, false);
}

void Component::prepareToUnload()
{
    if (isDebugging())
        stopActivity();

    mode.debug = false;

    // A build is replacing the mini plugin. If the old one has flooded the console, the new one is not to blame.
    if (isBuilding())
    {
        console.update();
        console.clear();
    }
}

//== Building ==========================================================================================================

void Component::rebuild()
{
    stopActivity();
    setConsole (Console::Mode::None, false);
    graph->setEnabled (false);
    startBuild (false);
}

void Component::startBuild (bool forDebugger)
{
    mode.debug = forDebugger;
    builder = std::make_unique<Builder> (project, mode, &host);
}

void Component::stepBuilder()
{
    // Left to wait until the build is over, even a trickle of text would count as too much.
    flushConsole();

    const auto done = builder->run();
    const auto progress = builder->getProgress();

    showProgress (builder->getStatus(), progress,
                  progress == 1.0       ? brumobuild
                  : builder->mode.debug ? brumodebug
                                        : releaseBuildFill);

    if (done)
        finishBuild (*std::exchange (builder, nullptr));
}

void Component::finishBuild (Builder& finished)
{
    if (finished.failed)
    {
        showProgress (finished.getStatus(), 1.0, brumoerror);
        setConsole (Console::Mode::Errors, false);
        console.setOutput (finished);
        return;
    }

    statusBar.setTextToDisplay ({});

    if (auto* processor = host.getProcessor())
        processor->bypass = false;

    if (finished.mode.debug && mode.debug)
    {
        statusBar.setProgress (0.0);
        project.hasUnsavedChanges() ? startBuild (true) : startDebugger();
    }
}

//== Debugging =========================================================================================================

void Component::debug()
{
    // Breakpoints go by line numbers, so the library has to be built from the very text that is on show.
    const auto needsBuild = ! mode.debug || isBuilding() || project.hasUnsavedChanges() || isOutOfDate (project);

    stopActivity();
    console.clear();
    needsBuild ? startBuild (true) : startDebugger();
}

void Component::startDebugger()
{
    graph->setEnabled (false);
    setDebugger (std::make_unique<Debugger> (project, mode, &host));
    setConsole (Console::Mode::Debug, false);
}

void Component::setDebugger (std::unique_ptr<Debugger> newDebugger)
{
    editors.resetLocation();

    for (auto* editor : editors)
        editor->setDebugger (newDebugger.get());

    console.debugger = newDebugger.get();
    debugger = std::move (newDebugger);
}

void Component::stepDebugger()
{
    const auto done = debugger->run();
    const auto hasCrashed = debugger->has (Debug::State::exception);
    const auto progress = statusBar.getProgress();

    showProgress (debugger->getStatus(), progress, hasCrashed ? brumoerror : progress == 1.0 ? brumobuild : brumodebug);
    showDebug();
    flushConsole();

    if (! done)
        return;

    const auto failure = debugger->failed ? debugger->getFailure() : juce::String();
    setDebugger (nullptr);

    if (hasCrashed)
    {
        host.unloadMiniPlugin();
        statusBar.setTextToDisplay ("Debugging stopped with errors. Unloading plugin.");
    }
    else if (failure.isNotEmpty())
    {
        showProgress (failure, 1.0, brumoerror);
    }
    else
    {
        statusBar.setTextToDisplay ("Debugging stopped.");
    }
}

void Component::showDebug()
{
    setConsole (Console::Mode::Debug, false);
    console.addOutput (*debugger);

    if (! debugger->has (Debug::State::stopped))
        return editors.resetLocation();

    if (debugger->getLocation (editors.shown) || debugger->has (Debug::State::variablesUpdated))
        editors.goToLocation (*debugger);
}

void Component::resume()
{
    editors.resetLocation();

    if (isDebugging())
        debugger->resume();
}

void Component::stopDebugger()
{
    debugger->stop();

    if (auto* processor = host.getProcessor())
        processor->reset();
}

} // namespace ateliq::Code
