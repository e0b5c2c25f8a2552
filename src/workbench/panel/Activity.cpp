#include "workbench/panel/Activity.h"

#include "engine/PluginAudioProcessor.h"
#include "toolchain/Debugger.h"
#include "toolchain/Mode.h"
#include "workbench/Colours.h"
#include "workbench/Component.h"
#include "workbench/graph/Graph.h"
#include "workbench/panel/ProjectState.h"

namespace ateliq::Code
{
namespace
{

const juce::Colour releaseBuildFill { 0x804898c0 };

/// How long a note on the build's save stays once the build is over.
constexpr int noteMilliseconds = 5000;

} // namespace

Activity::Activity (Component& owner, Editors& editorsOfOwner, Project& projectToBuild, Host& hostToUse)
    : panel (owner),
      editors (editorsOfOwner),
      project (projectToBuild),
      host (hostToUse)
{
}

Activity::~Activity() = default;

void Activity::update()
{
    const auto* processor = host.getProcessor();
    debugBuildLoaded = processor != nullptr && processor->plugin->isDebug();

    if (builder != nullptr)
        stepBuilder();
    else if (debugger != nullptr)
        stepDebugger();
    else
        pollPlugin();
}

void Activity::cancel()
{
    if (builder != nullptr || debugger != nullptr)
        panel.getStatusBar().setTextToDisplay ({});

    builder.reset();
    setDebugger (nullptr);
}

void Activity::prepareToUnload()
{
    if (debugger != nullptr)
        cancel();

    debugBuildLoaded = false;
    untriedDebugBuild.reset();

    // A build is replacing the mini plugin. If the old one has flooded the console, the new one is not to blame.
    if (builder != nullptr)
    {
        panel.getConsole().discardPending();
        panel.getConsole().clear();
    }
}

void Activity::showProgress (const juce::String& text, double progress, juce::Colour fill)
{
    auto& statusBar = panel.getStatusBar();
    statusBar.setTextToDisplay (text);
    statusBar.setProgress (progress);
    statusBar.setColour (StatusBar::fillColourId, fill);
}

//== Watching the mini plugin ==========================================================================================

bool Activity::flushConsole()
{
    auto& console = panel.getConsole();

    // The old build plays on after a failed one, and what it prints would push the errors out of sight.
    if (panel.errors())
    {
        console.discardPending();
        return false;
    }

    // When something has held up the message thread, JUCE's timer ticks twice within a millisecond or so.
    return ! console.isTooSoon() && console.update();
}

void Activity::pollPlugin()
{
    auto* processor = host.getProcessor();

    if (processor == nullptr)
        return;

    // Text without a tab was printed during a build.
    if (flushConsole() || (! panel.hasConsole() && ! panel.getConsole().output.isEmpty()))
        panel.setConsole (Console::Mode::Output, true);

    const auto error = processor->getError();
    auto& statusBar = panel.getStatusBar();

    if (error == Library::Error::none)
        return;

    if (error == Library::Error::crashed || error == Library::Error::timedOut)
    {
        // Before the error is reset, or the audio thread could run the mini plugin once more.
        processor->bypass = true;
        statusBar.setProgress (1.0);
        panel.setError (error);
    }
    else if (! panel.errors() && ! statusBar.hasCountdown())
    {
        statusBar.setTextToDisplay ({});
    }

    processor->resetError();
}

//== Building ==========================================================================================================

void Activity::rebuild()
{
    cancel();
    panel.showErrors (nullptr);
    panel.getGraph().setEnabled (false);
    startBuild (false);
}

void Activity::startBuild (bool forDebugger)
{
    builder = std::make_unique<Builder> (project, BuildMode { panel.getMode().language, forDebugger }, &host);
}

void Activity::stepBuilder()
{
    // Left to wait until the build is over, even a trickle of text would count as too much.
    flushConsole();

    const auto done = builder->run();
    const auto progress = builder->getProgress();
    const auto fill = builder->mode.debug ? brumodebug : releaseBuildFill;

    showProgress (builder->getStatus(), progress, progress == 1.0 ? brumobuild : fill);

    if (done)
        finishBuild (*std::exchange (builder, nullptr));
}

void Activity::finishBuild (Builder& finished)
{
    if (finished.failed)
    {
        showProgress (finished.getStatus(), 1.0, brumoerror);
        panel.showErrors (&finished);
        return;
    }

    if (const auto note = project.describeFilesThatBecameUtf8(); note.isNotEmpty())
        panel.getStatusBar().showMessage (note, noteMilliseconds);
    else
        panel.getStatusBar().setTextToDisplay ({});

    if (auto* processor = host.getProcessor())
        processor->bypass = false;

    if (! finished.mode.debug || ! debugBuildLoaded)
        return;

    panel.getStatusBar().setProgress (0.0);

    if (! project.hasUnsavedChanges())
        return startDebugger();

    // The builder's own stand-by ends with it, and the next build's begins only when that one is installed.
    if (auto* instance = dynamic_cast<Debug::Instance*> (host.getProcessor()->plugin.get()))
        untriedDebugBuild.emplace (*instance);

    startBuild (true);
}

//== Debugging =========================================================================================================

void Activity::debug()
{
    // Breakpoints go by line numbers, so the library has to be built from the very text that is on show.
    const auto needsBuild =
        ! debugBuildLoaded || builder != nullptr || project.hasUnsavedChanges() || isOutOfDate (project);

    cancel();
    panel.clearConsole();
    needsBuild ? startBuild (true) : startDebugger();
}

void Activity::startDebugger()
{
    panel.getGraph().setEnabled (false);
    setDebugger (std::make_unique<Debugger> (project, panel.getMode(), &host));
    untriedDebugBuild.reset(); // The debugger stands in for it.
    panel.setConsole (Console::Mode::Debug, false);
}

void Activity::setDebugger (std::unique_ptr<Debugger> newDebugger)
{
    editors.resetLocation();

    for (auto* editor : editors)
        editor->setDebugger (newDebugger.get());

    panel.getConsole().debugger = newDebugger.get();
    debugger = std::move (newDebugger);
}

void Activity::stepDebugger()
{
    auto& statusBar = panel.getStatusBar();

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

void Activity::showDebug()
{
    panel.setConsole (Console::Mode::Debug, false);
    panel.getConsole().addOutput (*debugger);

    if (! debugger->has (Debug::State::stopped))
        return editors.resetLocation();

    if (debugger->getLocation (editors.shown) || debugger->has (Debug::State::variablesUpdated))
        editors.goToLocation (*debugger);
}

void Activity::resume()
{
    editors.resetLocation();

    if (debugger != nullptr)
        debugger->resume();
}

void Activity::stopDebugger()
{
    debugger->stop();

    if (auto* processor = host.getProcessor())
        processor->reset();
}

} // namespace ateliq::Code
