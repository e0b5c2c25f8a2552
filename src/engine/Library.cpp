/*
 * Finds mini plugin libraries in the "build" folder, opens one of them and calls its exported
 * functions. A load closes the old library, opens a copy of the new file and looks up the exports;
 * after that the effect object is created, used and destroyed through those stored pointers.
 * Closing does not clear the pointers, so code that calls one asks `isOpen()` first. Exceptions
 * thrown by the mini plugin are caught here and become an `Error`, an empty result or a null
 * pointer.
 */
#include "engine/Library.h"

#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/LoadingMark.h"
#include "platform/Paths.h"
#include "platform/Utf8.h"

#include <cstdio>
#include <exception>

namespace ateliq
{
namespace
{

constexpr auto extension = ".dylib";

} // namespace

// A failed look-up leaves a null function and the loader's words, which are printed when somebody
// needs the function. Resetting `complained` lets a newly loaded library report its own faults
// once more.
template <typename Signature>
void Library::Export<Signature>::find (const platform::SharedLibrary& library, const char* symbol)
{
    auto found = library.find (symbol);
    function = reinterpret_cast<Signature*> (found.address);
    loaderError = std::move (found.error);
    complained = false;
}

// An empty callback is replaced by one that does nothing, so `close` can call `showWarning`
// without a test.
Library::Library (ShowWarning warn) : showWarning (warn != nullptr ? std::move (warn) : [] (auto&, auto&) {}) {}

juce::File Library::getPluginFolder()
{
    return platform::childOf (platform::projectsFolder(), "build");
}

juce::File Library::getPluginPath (const juce::String& name)
{
    // The name may come from a song, and `getChildFile` would take "~" for the home folder.
    if (name.isEmpty() || name.containsChar ('/'))
        return {};

    // The extension is added even to a name made of dots: ".." becomes "...dylib", an ordinary
    // file name inside the folder.
    return platform::childOf (getPluginFolder(), name + extension);
}

// A name that has no path, such as an empty one, is ignored.
void Library::forgiveCrash (const juce::String& name)
{
    if (const auto file = getPluginPath (name); file != juce::File())
        platform::LoadingMark::clear (file);
}

// The cheap tests come first, because `isPlugin` may have to open the file. "MyEffect.dylib" is
// listed as "MyEffect", the form that `getPluginPath` takes.
void Library::listPlugins (juce::StringArray& names) const
{
    names.clear();

    for (const auto& [file, isDirectory] : platform::listFolder (getPluginFolder()))
        if (! isDirectory && ! file.getFileName().startsWithChar ('.') && isPlugin (file))
            names.add (file.getFileNameWithoutExtension());
}

bool Library::isPlugin (const juce::File& file) const
{
    if (! file.getFileName().endsWith (extension))
        return false;

    // Opening one runs its global constructors. One that has crashed is listed, so that it can be chosen again.
    if (platform::LoadingMark::isLeftBehind (file))
        return true;

    // The mark must exist before the library's own code can run. Locals are destroyed in reverse
    // order, so it also outlasts `candidate`.
    const platform::LoadingMark mark (file);
    platform::SharedLibrary candidate;
    // A library that opens but lacks the create function of the wanted edition does not count as a
    // mini plugin.
    return candidate.open (file).wasOk()
           && candidate.find (isEffect ? "effectCreate" : "synthCreate").address != nullptr;
}

// `name` serves only the message here; what is opened is `file`, so the caller has to keep the two
// in step.
bool Library::load (const juce::File& file)
{
    close();
    error = Error::none;

    if (const auto result = handle.openFreshCopy (file); result.failed())
    {
        std::printf ("Could not find library (%s.dylib): \n%s\n", name.toRawUTF8(),
                     result.getErrorMessage().toRawUTF8());
        loadFailure.detail = result.getErrorMessage();
    }

    // The look-ups also run after a failed open, so the exports do not keep the previous library's
    // results.
    exports.getVersion.find (handle, "getVersion");
    exports.effectCreate.find (handle, "effectCreate");
    exports.effectDestroy.find (handle, "effectDestroy");
    exports.effectProcess.find (handle, "effectProcess");
    exports.effectOnControl.find (handle, "effectOnControl");
    exports.effectOnPreset.find (handle, "effectOnPreset");
    exports.getDebugData.find (handle, "getDebugData");

    return isOpen();
}

// Effects must be destroyed before this, as their code lies in the library. A failure is shown as
// a warning but not stored in `error`.
void Library::close()
{
    if (! handle.close())
        showWarning ("ERROR", "Failed to unload plugin");
}

std::optional<MiniPlugin::Version> Library::getVersion() const
{
    if (! isOpen() || exports.getVersion.function == nullptr)
        return {};

    try
    {
        return MiniPlugin::Version::fromWord (exports.getVersion.function());
    }
    catch (...)
    {
        return {};
    }
}

// There are three ways to end up without an effect: the function is missing, it throws, or it
// returns null. All of them leave `effect` null and meet in the test at the end. The reason stays
// empty when null was returned or something of an unknown type was thrown.
MiniPlugin::Effect* Library::createEffect (float sampleRate)
{
    isEffect = true;
    MiniPlugin::Effect* effect = nullptr;

    juce::String reason;

    try
    {
        if (isOpen() && exports.effectCreate.function != nullptr)
            effect = exports.effectCreate.function (sampleRate);
        else
        {
            reason = platform::textOf (exports.effectCreate.loaderError);
            std::printf ("Could not create effect (%s):\n %s\n", name.toRawUTF8(), reason.toRawUTF8());
        }
    }
    catch (const std::exception& exception)
    {
        reason = platform::textOf (exception.what());
    }
    catch (const std::string& text)
    {
        // A mini plugin may throw a plain string, which the handler for `std::exception` does not
        // catch.
        reason = platform::textOf (text);
    }
    catch (...)
    {
        // Reported below, like every other way of not getting an effect.
    }

    if (effect == nullptr)
    {
        error = Error::createFailed;
        loadFailure = { Error::createFailed, reason };
    }

    return effect;
}

// Has to be called while the library that made the effect is still open. Otherwise nothing is
// destroyed and `destroyFailed` is stored.
void Library::destroy (MiniPlugin::Effect* effect)
{
    if (! isOpen() || exports.effectDestroy.function == nullptr)
    {
        std::printf ("Could not destroy effect (%s):\n %s\n", name.toRawUTF8(),
                     exports.effectDestroy.loaderError.c_str());
        error = Error::destroyFailed;
        return;
    }

    try
    {
        exports.effectDestroy.function (effect);
    }
    catch (...)
    {
        error = Error::destroyFailed;
    }
}

// The shared path of `process`, `onControl` and `onPreset`. A closed library gives `notFound`,
// which is returned without being stored.
template <typename Signature, typename... Arguments>
Library::Error Library::call (Export<Signature>& exported, const char* label, Arguments... arguments)
{
    if (! isOpen())
        return Error::notFound;

    if (exported.function == nullptr)
    {
        if (exported.isFirstComplaint())
            std::printf ("Could not find %s function (%s):\n %s\n", label, name.toRawUTF8(),
                         exported.loaderError.c_str());

        return error = Error::missingFunction;
    }

    const auto printCrash = [&] (const char* what)
    { std::printf ("Crash in %s() function (%s): %s\n", label, name.toRawUTF8(), what); };

    try
    {
        // Zero means success. Any other result falls through to the end and counts as `crashed`,
        // just like an exception, but prints nothing here.
        if (exported.function (arguments...) == 0)
            return Error::none;
    }
    catch (const std::exception& exception)
    {
        printCrash (exception.what());
    }
    catch (const std::string& text)
    {
        printCrash (text.c_str());
    }
    catch (...)
    {
        printCrash ("");
    }

    // Assigning to an atomic yields the value just assigned, so the caller gets `crashed` even if
    // another thread changes `error` at that moment.
    return error = Error::crashed;
}

Library::Error Library::process (MiniPlugin::Effect* effect, const float* const* inputs, float* const* outputs,
                                 int numSamples)
{
    // The label appears only in messages. The function that runs is the export, whatever the mini
    // plugin's class is called.
    return call (exports.effectProcess, "MyEffect::process", effect, inputs, outputs, numSamples);
}

Library::Error Library::onControl (MiniPlugin::Effect* effect, int index, float value)
{
    return call (exports.effectOnControl, "MyEffect::onControl", effect, index, value);
}

Library::Error Library::onPreset (MiniPlugin::Effect* effect, int index)
{
    return call (exports.effectOnPreset, "MyEffect::onPreset", effect, index);
}

// Does not go through `call`, which would store its failures: a mini plugin without this function
// must not look crashed to those who poll `error`. Here a missing function, an exception and a
// nonzero result all return `crashed`, and `error` stays as it was.
Library::Error Library::getDebugData (MiniPlugin::Effect* effect, const float** audio, int* count, brumo::Graph** graph,
                                      brumo::Console** console)
{
    auto& exported = exports.getDebugData;

    if (! isOpen())
        return Error::notFound;

    if (exported.function == nullptr)
    {
        if (exported.isFirstComplaint())
            std::printf ("Could not find getDebugData() function (%s):\n %s\n", name.toRawUTF8(),
                         exported.loaderError.c_str());

        return Error::crashed;
    }

    try
    {
        return exported.function (effect, audio, count, graph, console) == 0 ? Error::none : Error::crashed;
    }
    catch (...)
    {
        if (exported.isFirstComplaint())
            std::printf ("Crash in getDebugData() function (%s)\n", name.toRawUTF8());

        return Error::crashed;
    }
}

} // namespace ateliq
