#include "../brumo/debug.h"
#include "../brumo/plot.h"
#include "../brumo/print.h"
#include "../miniplugin/export.h"
#include "changes.h"

namespace MiniPlugin
{
namespace
{

/// An effect that has once sent a debug signal goes on having one, even while it is silent.
bool hasDebugSignal = false;
int numDebugSamples = 0;

bool isSilent (const float* samples, int numSamples)
{
    return samples[0] == 0 && __builtin_memcmp (samples, samples + 1, sizeof (float) * unsigned (numSamples - 1)) == 0;
}

void keepDebugSignal (const float* samples, int numSamples)
{
    hasDebugSignal = hasDebugSignal || ! isSilent (samples, numSamples);

    if (hasDebugSignal)
    {
        const int room = int (brumo::Debug::buffer.size());
        numDebugSamples = numSamples < room ? numSamples : room;
        __builtin_memcpy (&brumo::Debug::buffer[0], samples, sizeof (float) * unsigned (numDebugSamples));
    }
}

} // namespace

Effect* start (Effect* (*make)(), float sampleRate)
{
    if (sampleRate > 0)
        brumo::sampleRate = sampleRate;

    // This makes the graph, which a first plot would otherwise have to do on the audio thread.
    brumo::graph.operator->();

    // Not a catch and a rethrow, after which the debugger could no longer show where the exception came from.
    struct Owner
    {
        ~Owner() { delete effect; }
        Effect* effect;
    } owner { make() };

    auto* effect = owner.effect;
    effect->setSampleRate (brumo::sampleRate);
    deliverEverything (*effect);

    owner.effect = nullptr;
    return effect;
}

MINIPLUGIN_API void effectDestroy (Effect* effect)
{
    delete effect;
}

MINIPLUGIN_API int effectProcess (Effect* effect, const float* const* inputs, float* const* outputs, int numSamples)
{
    deliverChanges (*effect);

    if (numSamples <= 0)
        return 0;

    effect->process (inputs, outputs, numSamples);
    keepDebugSignal (outputs[2], numSamples);
    return 0;
}

MINIPLUGIN_API int effectOnControl (Effect* effect, int index, float)
{
    noteControl (*effect, index);
    return 0;
}

MINIPLUGIN_API int effectOnPreset (Effect*, int index)
{
    notePreset (index);
    return 0;
}

MINIPLUGIN_API int getDebugData (Effect*, const float** audio, int* numSamples, brumo::Graph** graph,
                                 brumo::Console** console)
{
    if (audio != nullptr)
        *audio = numDebugSamples > 0 ? &brumo::Debug::buffer[0] : nullptr;

    if (numSamples != nullptr)
        *numSamples = numDebugSamples;

    // A block is handed out once, so that a bypassed effect does not leave its last one on the scope.
    if (audio != nullptr)
        numDebugSamples = 0;

    if (graph != nullptr)
        *graph = brumo::graph.get();

    if (console != nullptr)
        *console = &brumo::Debug::console;

    return 0;
}

} // namespace MiniPlugin
