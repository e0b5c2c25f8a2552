#include "toolchain/Builder.h"

#include "engine/ErrorText.h"
#include "engine/PluginAudioProcessor.h"
#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "toolchain/Discovery.h"
#include "toolchain/ProjectName.h"
#include "toolchain/ProjectsFolder.h"

namespace ateliq::Code
{
namespace
{

constexpr int successMilliseconds = 2000;

juce::StringArray commandLine (const juce::String& tool, juce::StringArray arguments)
{
    arguments.insert (0, tool);
    return arguments;
}

} // namespace

Builder::Tool::Tool (const juce::String& name, const juce::StringArray& arguments, int streamFlags,
                     const Surroundings& surroundings)
    : command (commandLine (name, arguments).joinIntoString (" "))
{
    start (commandLine (name, arguments), streamFlags, surroundings);
}

bool Builder::Tool::getOutput (juce::String& text)
{
    // Only what is there now: a program that never stops printing must not keep the tick.
    const auto available = peekProcessOutput();
    std::string bytes (static_cast<size_t> (available), 0);
    bytes.resize (static_cast<size_t> (std::max (0, readProcessOutput (bytes.data(), available, true))));
    text += decoder.decode (bytes);
    return text.isNotEmpty();
}

void Builder::Pause::timerCallback()
{
    state = State::idle;
    stopTimer();
}

Builder::Builder (Project& projectToBuild, BuildMode modeToBuild, Host* hostToUse)
    : mode (modeToBuild),
      project (projectToBuild),
      host (hostToUse),
      workFolder (project.folder),
      buildFolder (GetMiniPluginFolder()),
      commandLines (project, mode),
      parameters (host != nullptr ? snapshotOf (*host->getParameters()) : ControlSnapshot()),
      turn (GetProjectFolder())
{
    const auto add = [this] (const char* description, void (Builder::*step)()) {
        tasks.push_back ({ description, std::bind_front (step, this) });
    };

    add ("Saving project...", &Builder::save);

    if (project.type == IPlugin::Type::effect)
    {
        add ("Compiling plugin...", &Builder::compileEffect);
    }
    else
    {
        add ("Compiling plugin...", &Builder::compileNote);
        add ("Compiling plugin...", &Builder::compileSynth);
    }

    add ("Compiling includes...", &Builder::includes);
    add ("Linking plugin...", &Builder::link);
    add ("Cleaning build files...", &Builder::clean);
    add ("Reloading plugin...", &Builder::install);

    if (! mode.debug)
        add ("Build successful.", &Builder::wait);
}

Builder::~Builder()
{
    // A compiler that is killed cannot remove its unfinished object file. We do, before the next build's turn.
    if (tool != nullptr && tool->kill() && turn.isHeld())
        for (const auto& folder : { workFolder, commandLines.includeFolder })
            for (const auto& [file, isDirectory] : platform::listFolder (folder))
                if (! isDirectory && file.getFileName().matchesWildcard ("*-????????.o.tmp", false))
                    file.deleteFile();

    removeObjects();
}

juce::String Builder::getStatus() const
{
    return failed ? description() + " failed." : description();
}

juce::String Builder::description() const
{
    return current < 0 ? "Initialising..."
                       : tasks[std::min (static_cast<size_t> (current), tasks.size() - 1)].description;
}

double Builder::getProgress() const
{
    return current / static_cast<double> (tasks.size() - 1);
}

bool Builder::isFinished() const
{
    return failed || current == static_cast<int> (tasks.size());
}

bool Builder::isBusy() const
{
    return ! isFinished() && (pause.isActive() || (tool != nullptr && tool->isRunning()));
}

bool Builder::run()
{
    if (current < 0 && ! turn.tryToAcquire())
        return false;

    if (isBusy())
    {
        if (tool != nullptr)
            tool->getOutput (output);

        return false;
    }

    if (tool != nullptr)
        finishTool();

    if (std::exchange (compilingIncludes, false) && ! failed)
        refreshIncludes = false;

    if (advance())
    {
        if (failed)
            removeObjects();

        turn.release();
    }

    return isFinished();
}

void Builder::finishTool()
{
    const auto ended = std::move (tool);

    // Into a text of its own, since an interactive tool replaces what it is given.
    juce::String rest;
    ended->getOutput (rest);
    output += rest;

    if (const auto reason = ended->getFailure(); reason.isNotEmpty())
        fail (reason);
    else if (ended->getExitCode() != 0)
        failed = true;
    else if (compiling != juce::File())
        objects.push_back (compiling);

    compiling = juce::File();
}

bool Builder::advance()
{
    if (! isFinished() && ++current < static_cast<int> (tasks.size()))
        tasks[static_cast<size_t> (current)].step();

    return isFinished();
}

void Builder::fail (const juce::String& reason)
{
    if (output.isNotEmpty() && ! output.endsWithChar ('\n'))
        output << '\n';

    // In the form of the compiler's own errors, by which the console colours a line.
    output << commandLines.name << ": error: " << reason << '\n';
    failed = true;
}

Debug::Instance* Builder::findDebugInstance() const
{
    auto* processor = host != nullptr ? host->getProcessor() : nullptr;
    return processor != nullptr ? dynamic_cast<Debug::Instance*> (processor->plugin.get()) : nullptr;
}

void Builder::standBy()
{
    if (auto* instance = findDebugInstance())
        standby.emplace (*instance);
}

void Builder::startCompiler (const juce::StringArray& arguments, const juce::String& object)
{
    compiling = object.isEmpty() ? juce::File() : platform::childOf (workFolder, object);
    tool = std::make_unique<Tool> (CommandLines::compiler, arguments, Tool::wantStdOut | Tool::wantStdErr,
                                   Tool::Surroundings { workFolder, {} });
}

void Builder::removeObjects()
{
    // Only what this build has made: a file of the same name may be the user's, in a folder that is also theirs.
    for (const auto& object : std::exchange (objects, {}))
        object.deleteFile();
}

void Builder::save()
{
    if (const auto saved = project.save(); saved.failed())
        fail (saved.getErrorMessage());
}

void Builder::compileEffect()
{
    compilePlugin();
}

void Builder::compileSynth()
{
    compilePlugin();
}

void Builder::compilePlugin()
{
    // Wherever a source beside it included the C library's header of that name in quotes, it would get this one.
    if (mode.language == Mode::cpp)
        if (const auto header = checkHeaderName (commandLines.name); header.failed())
            return fail (header.getErrorMessage());

    startCompiler (commandLines.compilePlugin(), commandLines.pluginObject());
}

void Builder::compileNote()
{
    if (mode.language == Mode::cpp)
        startCompiler (commandLines.compileNote(), commandLines.noteObject());
}

void Builder::includes()
{
    compilingIncludes = refreshIncludes || ! commandLines.includeFolder.getChildFile ("include.o").exists();

    if (compilingIncludes)
        startCompiler (commandLines.compileIncludes());
}

void Builder::link()
{
    startCompiler (commandLines.link());
}

void Builder::clean()
{
    removeObjects();
}

void Builder::install()
{
    // The engine runs a private copy of the library. So the file can be replaced first, and if that fails, the old
    // mini plugin plays on.
    const auto linked = platform::childOf (workFolder, commandLines.libraryFile());
    const auto target = platform::childOf (buildFolder, commandLines.libraryFile());

    // Folders made by hand may hold a project of the same name, whose library this one would replace.
    if (const auto namesake = findNamesake (projectPath (workFolder, commandLines.name)); namesake.isNotEmpty())
    {
        linked.deleteFile();
        return fail ("The project " + namesake + " has this name too, and both would be installed as "
                     + target.getFileName() + ". Please rename one of them.");
    }

    const auto moved = platform::moveFile (linked, target);

    if (moved.failed())
    {
        const auto oldOneIsInTheWay = linked.exists() && target.exists();
        linked.deleteFile();
        fail ("Could not install " + target.getFullPathName() + ": " + moved.getErrorMessage() + ".");

        if (host != nullptr)
            host->showWarning ("ERROR", oldOneIsInTheWay ? "Can't delete old plugin" : "Can't copy file");
    }
    else if (host != nullptr)
    {
        host->unloadMiniPlugin();

        // A debug build is to run under the debugger first.
        if (mode.debug)
            standBy();

        // This is the new library, which has crashed nothing yet.
        Library::forgiveCrash (commandLines.name);

        const auto loaded = host->loadMiniPlugin (commandLines.name, false);
        auto* processor = host->getProcessor();

        // The synth edition's host is not part of this build, and its synths are only installed.
        if (loaded)
            carryOver (parameters, *host->getParameters());
        else if (project.type == IPlugin::Type::effect)
            fail (processor != nullptr ? describe (processor->getLibrary()->loadFailure) : "Failed to load plugin.");

        if (processor != nullptr)
            processor->announceValues();
    }

    turn.release();
}

void Builder::wait()
{
    pause.state = Pause::State::showingSuccess;
    pause.startTimer (successMilliseconds);
}

} // namespace ateliq::Code
