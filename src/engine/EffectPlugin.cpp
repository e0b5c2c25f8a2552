/*
 * Loads one effect library at a time and routes blocks, control moves, presets and debug requests
 * to the effect made from it. A load drops the old effect first, then opens the library, checks
 * its version and only then makes the new one. Each block is offered to `processRemotely` before
 * the effect in this process gets it, and with neither, the input is passed through. The sample
 * rate is kept here, so that an effect loaded later starts with the current one.
 */
#include "engine/EffectPlugin.h"

#include "platform/LoadingMark.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace ateliq
{
namespace
{

constexpr auto loadWarning = "Could not load mini plugin. The .dylib file was found, but failed to initialise.\n"
                             "This is normally a result of code errors; check initialising code, global variables,\n"
                             "array access, and pointer usage. This is not generally an issue in process().\n";

void passThrough (const float* const* inputs, float* const* outputs, int numSamples)
{
    // Only the first two channels are copied. A host may process in place, and then input and
    // output are the same memory and there is nothing to copy.
    for (const auto channel : { 0, 1 })
        if (inputs[channel] != nullptr && outputs[channel] != nullptr && inputs[channel] != outputs[channel])
            std::copy_n (inputs[channel], numSamples, outputs[channel]);
}

/// The destination, if it was given and is still to be filled.
template <typename Item>
Item** ifWanted (Item** destination)
{
    // A destination that already points at something counts as filled, so null is passed on and
    // the caller's pointer stays as it is.
    return destination != nullptr && *destination == nullptr ? destination : nullptr;
}

} // namespace

std::unique_ptr<IPlugin> createEffect (Library::ShowWarning showWarning)
{
    return std::make_unique<EffectPlugin> (std::move (showWarning));
}

EffectPlugin::EffectPlugin (Library::ShowWarning showWarning) : Plugin (std::move (showWarning))
{
    loadMiniPlugin (defaultPluginName, true);
}

bool EffectPlugin::loadMiniPlugin (const char* name, bool quiet)
{
    unloadMiniPlugin();
    forgetCrash();
    version = {};
    library.loadFailure = {};

    // A null name loads the library that was named last.
    if (name != nullptr)
        library.name = juce::String::fromUTF8 (name);

    const auto file = library.getPluginPath();
    const auto isInstalled = file.existsAsFile();

    // Until the effect is made: what its library does when it is opened, its constructor and its `prepare`.
    std::optional<platform::LoadingMark> mark;

    if (isInstalled)
    {
        // It would kill this process too, and with it the song that the user wants back.
        if (platform::LoadingMark::isLeftBehind (file))
        {
            library.loadFailure.error = Library::Error::crashed;
            return false;
        }

        mark.emplace (file);
    }

    if (! library.load (file))
    {
        // Both cases fail in `load`; whether the file was there beforehand tells them apart.
        library.loadFailure.error = isInstalled ? Library::Error::loadFailed : Library::Error::notFound;

        if (! quiet)
            library.showWarning ("Effect Ateliq Error", loadWarning);

        return false;
    }

    // A library that reports no version gets an empty one, which has to pass the same check.
    version = library.getVersion().value_or (MiniPlugin::Version {});

    if (! version.isAtLeast (MiniPlugin::oldestVersion))
    {
        // `load` has succeeded by now, so both error fields are set here.
        library.error = library.loadFailure.error = Library::Error::incompatibleVersion;
        return false;
    }

    effect = library.createEffect (static_cast<float> (sampleRate));
    return effect != nullptr;
}

void EffectPlugin::setSampleRate (float rate)
{
    sampleRate = rate;

    if (mayRunLocally())
        Plugin::setSampleRate (rate);
}

bool EffectPlugin::process (const float* const* inputs, float* const* outputs, int numSamples)
{
    // An empty result means that the block was not handled there and is still to be processed
    // here. Otherwise the result is final, even if it is false.
    if (const auto result =
            processRemotely (inputs, outputs, numSamples, getParameters(), static_cast<float> (sampleRate)))
        return *result;

    // This is also reset by a block that passes through, so that no debug audio is asked for after
    // it.
    hasNewDebugAudio = isRunning() && mayRunLocally();

    if (hasNewDebugAudio)
        return library.process (effect, inputs, outputs, numSamples) == Library::Error::none;

    passThrough (inputs, outputs, numSamples);
    return true;
}

void EffectPlugin::onControl (int index, float value)
{
    // The effect is called directly only if the move was not queued.
    if (! queueControl (index, value) && isRunning() && mayRunLocally())
        library.onControl (effect, index, value);
}

void EffectPlugin::onPreset (int index)
{
    if (! queuePreset (index) && isRunning() && mayRunLocally())
        library.onPreset (effect, index);
}

int EffectPlugin::getDebugData (const float** audio, brumo::Graph** graph, brumo::Console** console)
{
    // The effect in this process stands still meanwhile, and has nothing to add.
    if (isAttached())
    {
        if (graph != nullptr)
            *graph = getDebugGraph();

        if (console != nullptr)
            *console = getDebugConsole();

        return audio != nullptr ? getDebugAudio (*audio) : 0;
    }

    auto count = 0;

    // The flag is cleared by the request itself: a second request after the same block gets a
    // count of 0 and no audio.
    const auto isNew = std::exchange (hasNewDebugAudio, false);

    // The graph and console are asked for whether or not a block is new.
    if (isRunning())
        library.getDebugData (effect, isNew ? ifWanted (audio) : nullptr, isNew ? &count : nullptr, ifWanted (graph),
                              ifWanted (console));

    return count;
}

} // namespace ateliq
