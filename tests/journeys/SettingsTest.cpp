/*
 * Drives the editor from the Echo project through its preset values, playback, a chosen preset and
 * a newly created project. Actions are followed by waits for a result on the screen, in the
 * clipboard, on disk or in the audio, because the next ones rely on it. Clicks go to fixed
 * positions, so they have to follow the layout.
 */
#include "journeys/Journey.h"

#include "platform/Paths.h"
#include "support/SoundFiles.h"

#include <gmock/gmock.h>

namespace ateliq::test
{
namespace
{

/// How well what was heard matches the best place in a looped sound from the resources: 1 if it is that, at any level.
float likeness (const juce::AudioBuffer<float>& heard, const char* soundName)
{
    const auto reader = openSound (platform::resourcesFolder().getChildFile (soundName));

    juce::AudioBuffer<float> file (1, static_cast<int> (reader->lengthInSamples));
    reader->read (&file, 0, file.getNumSamples(), 0, true, false);

    // Turns frames heard into samples of the file: with a file at 44.1 kHz and a probe at 48 kHz,
    // it is 0.91875, and frame 37 reads the sample 34 after the start.
    const auto step = reader->sampleRate / AudioProbe::sampleRate;
    const auto *sound = file.getReadPointer (0), *excerpt = heard.getReadPointer (0);
    auto best = 0.0f;

    // Playback may be anywhere in the loop, so every sample is tried as the start, and the modulo
    // carries the excerpt over the end. Dividing by both energies takes the level out, and their
    // tiny first values keep silence from dividing by zero.
    for (int start = 0; start < file.getNumSamples(); ++start)
    {
        auto product = 0.0f, soundEnergy = 1e-9f, excerptEnergy = 1e-9f;

        for (int frame = 0; frame < heard.getNumSamples(); frame += 37)
        {
            const auto sample = sound[(start + juce::roundToInt (frame * step)) % file.getNumSamples()];
            product += sample * excerpt[frame];
            soundEnergy += sample * sample;
            excerptEnergy += excerpt[frame] * excerpt[frame];
        }

        best = std::max (best, product / std::sqrt (soundEnergy * excerptEnergy));
    }

    return best;
}

} // namespace

TEST_F (journey, settings)
{
    const Point play (262, 285), stop (308, 285), level (200, 70);
    const auto presets = tabOrigin + Point (100, 120), copy = tabOrigin + Point (100, 150),
               newProject = tabOrigin + Point (165, 40);

    const auto awaitCopied = [&] (const juce::String& values)
    {
        await ("the clipboard to hold " + values.toStdString(),
               [&]
               {
                   // Clicked again at each try, as a copy made before the values settle would stay
                   // in the clipboard.
                   click (copy);
                   return getClipboard() == "{ \"Copied Preset\", { " + values + " } },";
               });
    };

    openHost();
    openEditor();
    chooseProject ("Echo");
    build();

    // With the echoes turned right down, the test sound comes through as it is.
    drag (level.translated (-20, -15), level.translated (-20, 40));
    awaitCopied ("0.300, 0.400, 0.000, 0, 0");

    click (play);
    await ("the test sound", [&] { return likeness (audio->listen(), "acousticguitar.wav") > 0.95f; });
    screenshot ("playing");
    click (stop);
    awaitPeak (0);

    choose (presets, 2);
    awaitCopied ("0.350, 0.600, 0.600, 1, 0");

    click (newProject);
    const auto dialog = awaitPopup();
    const juce::Colour focusRing (0xffbbbbff);
    // Keys typed before the field has the focus would not reach it.
    await (
        "the field to take the keys", [&] { return countPixels (dialog.withTrimmedBottom (50), focusRing) > 500; },
        [&] { return "the keys with " + screen.describeFocus(); });
    type ("Mine");
    screenshot ("new-project");
    press ("Return");
    await ("the new project", [] { return projectFile ("src/Mine.k").existsAsFile(); });
    awaitNoPopup();

    build();
    EXPECT_TRUE (projectFile ("build/Mine.dylib").existsAsFile());
    // The new project's effect is expected to halve its input: 0.6 comes out as 0.3.
    audio->setTone (0.6f);
    awaitPeak (0.3f);
    screenshot ("created");
}

} // namespace ateliq::test
