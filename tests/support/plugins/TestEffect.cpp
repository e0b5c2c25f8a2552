// Built once for each variant in CMakeLists.txt.

#include "TestEffect.h"

#include <brumo/console.h>
#include <brumo/graph.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <thread>

#ifndef INITIAL_GAIN
#define INITIAL_GAIN 0.5f
#endif

#ifndef CONTROL_COUNT
#define CONTROL_COUNT 3
#endif

// A name with nothing in it that a saved state could name it by.
#ifdef NAMELESS_MODE
#define MODE_NAME "%!"
#else
#define MODE_NAME "Mode"
#endif

#ifndef VERSION_WORD
#define VERSION_WORD MiniPlugin::currentVersion.word()
#endif

namespace
{

struct Gain final : ateliq::test::TestEffect
{
    explicit Gain (float rate)
    {
        using Type = MiniPlugin::Control::Type;

        parameters.add (Type::knob, "Gain", 0, 2, INITIAL_GAIN);
        auto* menu = parameters.add (Type::menu, MODE_NAME, 0, 2);
        parameters.add (Type::toggle, "Mute");

        // The order matters: process() compares the menu's value with 1 for "Inverted" and 2 for
        // "Swapped".
        for (const auto* option : { "Normal", "Inverted", "Swapped" })
            MiniPlugin::setText (menu->options[menu->optionCount++], option);

        // The three controls above meet the default count, so this adds nothing then; a count of
        // 35 adds 32 knobs.
        while (parameters.count < CONTROL_COUNT)
            parameters.add (Type::knob, "Knob");

        // The number after the name matches the count of values, which follow the order of the
        // controls: "Loud" gives 2 to the gain and 1, "Inverted", to the menu.
        presets[presetCount++] = { "Quiet", 1, { 0.25f } };
        presets[presetCount++] = { "Loud", 2, { 2.0f, 1.0f } };

        graph.series[0].add ({ 0.0, 0.0 });
        graph.series[0].add ({ 1.0, 1.0 });
        graph.series[0].add ({ 2.0, 0.5 });
        graph.dirty = true;
        console.append ("Created\n");
        createdAtRate = rate;
    }

    void process (const float* const* inputs, float* const* outputs, int numSamples) override
    {
        // The value is a float, so it is rounded: 0.9999 selects option 1, where a plain cast
        // would give 0.
        const auto option = static_cast<int> (std::lround (parameters.controls[mode].load()));
        const auto level = parameters.controls[mute].load() != 0 ? 0.0f : parameters.controls[gain].load();
        const auto factor = option == 1 ? -level : level;
        // With "Swapped" this is 1, so the left output reads input 1 and the right one reads input
        // 1 - 1 = 0.
        const auto first = option == 2 ? 1 : 0;

        // Expects two inputs and three outputs that do not overlap them, since the inputs are read
        // again after the first output is written.
        for (auto i = 0; i < numSamples; ++i)
        {
            outputs[0][i] = factor * inputs[first][i];
            outputs[1][i] = factor * inputs[1 - first][i];
            outputs[2][i] = inputs[0][i];
        }

        // Only the pointer is kept, so the debug signal lasts no longer than the caller's third
        // output buffer.
        debugAudio = outputs[2];
        debugCount = numSamples;
    }

    void onControl (int index, float value) override
    {
        print ("control %d = %g\n", index, static_cast<double> (value));
    }
    void onPreset (int index) override { print ("preset %d\n", index); }
    void onPresetData (int, const MiniPlugin::Preset* preset) override { print ("data of %s\n", preset->name); }
    void onMenu (int, int option) override { print ("option %d\n", option); }
    void onButton (int index) override { print ("button %d\n", index); }

    void setSampleRate (float rate) override
    {
        // Recorded before the hook runs, so that a hook already finds the new rate here.
        lastRate = rate;

        if (afterSetSampleRate)
            afterSetSampleRate();
    }

    void print (const char* format, auto... values)
    {
        // A longer line is cut to 127 characters and the terminator.
        char line[128];
        std::snprintf (line, sizeof (line), format, values...);
        console.append (line);
    }

    const float* debugAudio = nullptr;
    int debugCount = 0;
    brumo::Graph graph;
    brumo::Console console;
};

// A caller may pass null for whatever it does not want.
template <typename Item>
void handOut (Item item, Item* destination)
{
    if (destination != nullptr)
        *destination = item;
}

} // namespace

// C linkage keeps the names unmangled, so that they can be looked up in the loaded library.
#define EXPORT extern "C" __attribute__ ((visibility ("default")))

EXPORT unsigned getVersion()
{
#ifdef VERSION_THROWS
    throw std::runtime_error ("no version");
#endif
    return VERSION_WORD;
}

EXPORT MiniPlugin::Effect* effectCreate (float rate)
{
#ifdef CREATE_THROWS
    // Read at each call, so that a test can choose the text without another build of the library.
    const auto* complaint = std::getenv ("TEST_EFFECT_COMPLAINT");
    throw std::runtime_error (complaint != nullptr ? complaint : "no effect");
#endif
#ifdef CREATE_NOTHING
    return nullptr;
#endif
#ifdef CREATE_CRASHES
    std::raise (SIGSEGV);
#endif
#ifdef CREATE_WAITS
    // For the file that the variable names, so that loads in several processes can be held at once.
    while (std::filesystem::exists (std::getenv ("TEST_EFFECT_GATE")))
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
#endif
    return new Gain (rate);
}

EXPORT void effectDestroy (MiniPlugin::Effect* effect)
{
    delete effect;
#ifdef DESTROY_THROWS
    throw std::runtime_error ("no goodbye");
#endif
}

EXPORT int effectProcess (MiniPlugin::Effect* effect, const float* const* inputs, float* const* outputs, int numSamples)
{
    // The cast relies on the object being one that effectCreate() made. A replacement skips
    // process(), so the debug pointer and count keep their earlier values.
    if (const auto& replacement = static_cast<Gain*> (effect)->insteadOfProcess)
        return replacement (inputs, outputs, numSamples);

    effect->process (inputs, outputs, numSamples);
    return 0;
}

EXPORT int effectOnControl (MiniPlugin::Effect* effect, int index, float value)
{
    effect->onControl (index, value);
    return 0;
}

EXPORT int effectOnPreset (MiniPlugin::Effect* effect, int index)
{
    effect->onPreset (index);
    return 0;
}

EXPORT int getDebugData (MiniPlugin::Effect* effect, const float** audio, int* count, brumo::Graph** graph,
                         brumo::Console** console)
{
    auto& self = *static_cast<Gain*> (effect);
    // The hook gets references to these copies, so it can falsify what the caller receives and
    // leave the effect's own members as they are.
    auto* ownAudio = self.debugAudio;
    auto ownCount = self.debugCount;
    auto* ownGraph = &self.graph;
    auto* ownConsole = &self.console;

    if (self.afterGetDebugData)
        self.afterGetDebugData (ownAudio, ownCount, ownGraph, ownConsole);

    handOut (ownAudio, audio);
    handOut (ownCount, count);
    handOut (ownGraph, graph);
    handOut (ownConsole, console);
    return 0;
}
