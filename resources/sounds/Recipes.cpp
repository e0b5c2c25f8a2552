/*
 * Holds one recipe for each test sound and finds it by file name. The tones are summed from steady
 * partials. Most others write parts as text, let `perform` play them, and then pass the loop
 * through an amplifier, echoes or a room. Within a recipe the parts must have the same number of
 * steps, and loops that are added together the same length. `testSound` masters whatever the
 * recipe returns.
 */
#include "Recipes.h"

#include "Effects.h"

#include <map>

namespace sounds
{
namespace
{

constexpr double eighthsAt (double beatsPerMinute)
{
    // An eighth is half a beat, hence 60 / 2: at 120 beats a minute it lasts 0.25 s.
    return 30 / beatsPerMinute;
}

constexpr double sixteenthsAt (double beatsPerMinute)
{
    return 15 / beatsPerMinute;
}

//== Tones ==

/// Two seconds of a whole number of hertz hold a whole number of cycles.
Loop tone (int frequency, const std::vector<double>& harmonics)
{
    Samples samples (samplesIn (2));

    // The first entry is the fundamental. A decay of 0 keeps each partial steady, and nothing is
    // faded, so the seam is smooth only because whole cycles fit: 440 Hz makes 880 of them.
    for (size_t i = 0; i < harmonics.size(); ++i)
        addPartial (samples, frequency * static_cast<double> (i + 1), harmonics[i], 0);

    return Loop (samples);
}

Loop sine()
{
    return tone (440, { 1 });
}

/// Like a soft organ stop: a few harmonics, for a filter to work on.
Loop constantTone()
{
    // The zeros hold the places of the fifth and seventh harmonics, since the position in the list
    // decides the frequency.
    return tone (220, { 1, 0.5, 0.35, 0.25, 0, 0.1, 0, 0.06 });
}

Loop sawtooth()
{
    constexpr int frequency = 110;
    std::vector<double> harmonics;

    // Stops at harmonic 181, which is 19910 Hz, as the next would pass 20000. This keeps the tone
    // free of aliasing at any sample rate above 40 kHz.
    for (int n = 1; n * frequency < 20000; ++n)
        harmonics.push_back ((n % 2 == 1 ? 1.0 : -1.0) / n);

    return tone (frequency, harmonics);
}

/// One bar at 120 beats a minute. It is placed by the sample, since a metronome does not play as people do.
Loop metronome()
{
    Samples bar;

    for (const auto frequency : { 1320.0, 880.0, 880.0, 880.0 })
    {
        // The bar is still empty at the first beat, which makes that one louder as well as higher.
        // The length and the noise just fill the stroke, as `woodBlock` uses neither.
        auto beat = woodBlock ({ frequency, 0, bar.empty() ? 1 : 0.7, Noise (0) });
        // Pads the 0.16 s of the block with silence, so that four beats make exactly 2 s.
        beat.resize (samplesIn (0.5));
        bar.insert (bar.end(), beat.begin(), beat.end());
    }

    return Loop (bar);
}

//== Drums ==

Loop groove()
{
    constexpr auto swing = 0.16;

    // Each group of four is one beat and each row has sixteen groups, so the rows make four bars,
    // or 64 steps. They are aligned so that hits at the same time stand in one column.
    const auto feet = rhythm ("X..x ..x. ..X. .... X..x ..x. .oX. ...o X..x ..x. ..X. .... X..x ..x. .xX. ....");
    const auto left = rhythm (".... X..o .o.. X... .... X..o .... X.o. .... X..o .o.. X..o .... X..o ..oo X...");
    const auto shut = rhythm ("X.xo X.x. X.xo X.x. X.xo X.x. X.xo X... X.xo X.x. X.xo X.xo X.xo X.x. X.x. x...");
    // Its one stroke falls in the eighth beat, where the closed hat rests after the first step.
    const auto open = rhythm (".... .... .... .... .... .... .... ..x. .... .... .... .... .... .... .... ....");
    // 60 silent steps and 4 played ones make the 64 of the other parts. The fill takes the last
    // three steps, which the others leave free.
    const auto fill = silence (60) + tune (4, ". D3 A2 F2");

    return perform (sixteenthsAt (96), { { kick, swung (swing, feet), -2 },
                                         { snare, swung (swing, left), 0, 0.05 },
                                         { closedHat, swung (swing, shut), -7, 0.35 },
                                         { openHat, open, -9, 0.35 },
                                         { tom, swung (swing, fill), -4, -0.3 } });
}

Loop drumPattern()
{
    return inRoom (studio, groove());
}

/// Something for a noise gate to remove.
Loop drumWithNoise()
{
    auto drums = groove();
    // Copied only for its length, as every sample is overwritten below.
    Loop hiss = drums;
    Noise noise (1);

    // Both channels draw on the same generator in turn, so the hiss differs between left and
    // right.
    for (auto& channel : hiss.channels)
        for (auto& sample : channel)
            sample = noise();

    // The filter lives inside the lambda, so `process` gives each channel a copy and a lap to
    // settle. Filtered this way, the hiss has no click at the seam.
    hiss.process ([filter = Filter (6000, 0.4)] (double in) mutable { return filter.lowPass (in); });
    drums.add (hiss, decibels (-27));
    return drums;
}

/// With gaps in which to hear the hall.
Loop drumWithReverb()
{
    // 32 steps of 0.1875 s make 6 s, which leaves room for the 4.8 s of tail that `inRoom` runs in
    // first for this hall.
    return inRoom (
        hall, perform (sixteenthsAt (80), { { kick, rhythm ("X... ...x X.x. .... X... ...x X... ...."), -1 },
                                            { snare, rhythm (".... X... .... X... .... X... .... X..."), 1 },
                                            { closedHat, rhythm ("x.o. x.o. x.o. x.oo x.o. x.o. x... ...."), -8, 0.35 },
                                            { tom, silence (24) + tune (8, ". . C3 . . . G2 ."), -4, -0.3 } }));
}

//== Strings ==

Loop fingerpicking()
{
    const auto chords = "C3+G3+C4+D4+G4 | B2+G3+B3+D4+G4 | A2+E3+G3+C4+E4 | E2+E3+G3+B3+D4 |"
                        " F2+F3+A3+C4+E4 | E2+E3+G3+C4+G4 | D3+A3+C4+E4+F4 | G2+D3+A3+B3+D4";

    // The thumb keeps to notes 0 and 1 and the fingers to 2, 3 and 4, so the two parts never pluck
    // the same chord note. The patterns of one and four bars repeat to cover the eight chords.
    const auto thumb = accompany (8, chords, "0! . 1 . 0 . 1 .");
    const auto fingers =
        accompany (8, chords, "4 . . 2 . 3 . 2? | . 2 . 4 . 3 4? 2 | 3 . . 4 . 2 . 3? | 234 . . 3 . 2 4 3?");

    return inRoom (stage,
                   perform (eighthsAt (112), { { acousticGuitar, ringing (8, thumb), 0, -0.2 },
                                               { acousticGuitar, strummed (0.08, ringing (8, fingers)), 0, 0.2 } }));
}

Loop cleanElectric()
{
    const auto licks = tune (16, "E2+D3+G3+B3+F#4 - - - - - D3+G3+B3+F#4? . . . B3 D4 E4+G4 - F#4 D4 |"
                                 " A2+G3+C#4+F#4 - - - - - G3+C#4+E4 - - . A3? B3 C#4+E4 - B3 A3 |"
                                 " D3+F#3+C#4+E4 - - - - - F#3+C#4+E4? . . . F#4 A4 F#4+B4! - A4 F#4 |"
                                 " B2+A3+D4+F#4 - - - - - A3+D4+E4 - - - D4 B3 A3 - F#3 D3?");

    // The amplifier comes before the room, as a distorted reverberation would sound muddy. A drive
    // of 0.5 hardly clips.
    return inRoom (stage, amplified (0.5, perform (sixteenthsAt (78),
                                                   { { electricGuitar, swung (0.18, strummed (0.07, licks)) } })));
}

Loop rockRiff()
{
    constexpr auto step = eighthsAt (138);

    // Eight bars of eight steps. In the seventh the chords fall on steps 0, 3 and 6, and the kick
    // below strikes with them.
    const auto riff = strummed (
        0.02, tune (8, "F#2+C#3+F#3! - F#2? F#2? A2+E3+A3 - F#2? B2+F#3+B3! | - - F#2? F#2? E3 C#3 B2 A2 |"
                       " D3+A3+D4! - D3? D3? A2+E3+A3 - A2? E2+B2+E3! | - - E2? E2? G#2 A2 B2 G#2 |"
                       " F#2+C#3+F#3! - F#2? F#2? A2+E3+A3 - F#2? B2+F#3+B3! | - - F#2? F#2? E3 F#3 A3 F#3 |"
                       " D3+A3+D4! - - C#3+G#3+C#4 - - B2+F#3+B3 - | C#3+G#3+C#4! - - - C#3? C#3? E2+B2+E3 -"));

    const auto bass = tune (8, "F#1 F#1 F#1 F#1 A1 A1 F#1 B1 | - B1 B1 B1 E2 C#2 B1 A1 |"
                               " D2 D2 D2 D2 A1 A1 A1 E1 | - E1 E1 E1 G#1 A1 B1 G#1 |"
                               " F#1 F#1 F#1 F#1 A1 A1 F#1 B1 | - B1 B1 B1 B1 B1 A1 F#1 |"
                               " D2 - D2 C#2 - C#2 B1 - | C#2 C#2 C#2 C#2 C#2 C#2 E1 -");

    // Played twice, once for each side.
    auto band = amplified (14, perform (step, { { rockGuitar, riff, 0, -1 }, { rockGuitar, riff, 0, 1 } }));

    // Bass and drums join after the amplifier, so its distortion does not touch them. Three times
    // 16 steps and a closing 16 match the riff's 64.
    band.add (perform (step, { { bassGuitar, bass, 3 },
                               { kick, repeated (3, rhythm ("X...Xx.X ...xX...")) + rhythm ("X..X..X. X..x.x.."), 1 },
                               { snare, repeated (3, rhythm ("..X...X. ..X...X.")) + rhythm ("..X..X.. ..X.xoXx"), 2 },
                               { closedHat, repeated (8, rhythm ("XxXxXxXx")), -5, 0.3 } }),
              1.25);

    // The room comes last, so that guitars, bass and drums share it.
    return inRoom (studio, band);
}

/// A mandolin cannot hold a note, so its player keeps on picking the long ones.
Score withTremolo (const Score& score)
{
    auto picked = silence (score.steps);

    for (const auto& note : score.notes)
    {
        // Notes of three steps or more become strokes half a step apart, alternately stronger and
        // weaker. The last half step stays free: a length of 3 gives five strokes, at 0, 0.5, 1,
        // 1.5 and 2. The note's own velocity is replaced.
        if (note.length < 3)
            picked.notes.push_back (note);
        else
            for (int stroke = 0; stroke < 2 * note.length - 1; ++stroke)
                picked.notes.push_back ({ note.start + stroke / 2.0, 0.5, note.pitch, stroke % 2 == 0 ? 0.7 : 0.55 });
    }

    return picked;
}

Loop jig()
{
    const auto melody = tune (6, "A4! D5 E5 F#5! - D5 | G5! F#5 E5 B4 - - | A4! C#5 E5 G5! - E5 | F#5! E5 D5 A4 - - |"
                                 " B4! D5 G5 B5! - G5 | A5! F#5 D5 F#5 - - | G5! E5 B4 C#5! A4 E5 | D5 - - - - -");

    // Eight chords for the eight bars of the melody, all with three notes, so the digits stop at
    // 2.
    const auto chords =
        accompany (6, "D4+F#4+A4 | B3+E4+G4 | A3+E4+G4 | A3+D4+F#4 | G3+D4+G4 | A3+D4+F#4 | A3+E4+G4 | A3+D4+F#4",
                   "012 - 21? 012 - 21?");

    // Here the step is given directly in seconds, and 48 of them last 9.12 s.
    return inRoom (stage, perform (0.19, { { mandolin, withTremolo (melody), 0, 0.2 },
                                           { mandolin, strummed (0.06, chords), -8, -0.4 } }));
}

//== Keyboards ==

/// The left calls and the right answers. There is no room, which would carry each over to the other side.
Loop leftRightPiano()
{
    const auto chords = "F3+Ab3+C4+Eb4+G4 | Bb2+Ab3+C4+D4+G4 | Eb3+G3+Bb3+D4+F4 | C3+G3+Bb3+D4+Eb4";

    // Falls silent after the fourth step, just where the answers begin.
    const auto calls = accompany (8, chords, "01234 - - 1234? . . . .");
    const auto answers =
        tune (8, ". . . . C5 Eb5 Ab4+G5 - | . . . . F5 D5 Ab4+C5 - | . . . . Bb4 D5 G4+F5 - | . . . . Eb5 D5 G4+Bb4 -");

    // Pans of -1 and 1 leave each part practically nothing on the other side.
    return perform (eighthsAt (88), { { electricPiano, swung (0.2, strummed (0.02, calls)), -5, -1 },
                                      { electricPiano, swung (0.2, answers), 0, 1 } });
}

Loop leftRightSynth()
{
    const auto bass =
        accompany (16, "A2+E3+A3 | F2+C3+F3 | D2+A2+D3 | E2+B2+E3", "0! . 2 0 . 1 2? . 0! . 2 0 . 2 1 2?");
    const auto lead = tune (16, "E5 - - - . . C5 - B4 - C5 - E5 - . . | A4 - - - - - - - . . . . G4 - A4 - |"
                                " F5 - - - . . E5 - D5 - C5 - D5 - . . | B4 - - - - - - - G4 - - - . . . .");

    // Panned fully apart like the pianos, and likewise without a room.
    return perform (sixteenthsAt (104), { { synthPluck, bass, 0, -1 }, { synthLead, lead, 0, 1 } });
}

/// Each side has oscillators of its own, which drift against those of the other.
Loop stereoSynth()
{
    constexpr auto step = sixteenthsAt (84);
    const auto chords = "D3+A3+C4+F4+E5 | Bb2+F3+A3+D4+C5 | F2+F3+C4+E4+A4 | C3+G3+D4+E4+G4";
    const auto pad = accompany (16, chords, "01234 - - - - - - - - - - - - - - -");

    // The same score twice, but `perform` seeds each note anew, so the detuning and the timing
    // differ from side to side.
    auto music = perform (step, { { synthPad, pad, 0, -1 }, { synthPad, pad, 0, 1 } });
    // The pluck covers the same four bars as the pad, as `add` needs equal lengths. Its echoes lie
    // three sixteenths apart, and at a feedback of 0.5 there are six of them.
    music.add (
        withEchoes (3 * step, 0.5,
                    perform (step, { { synthPluck, accompany (16, chords, "2 . 3 . 4! . . 3 . . 4 . 2 . 3? .") } })),
        2);
    return inRoom (stage, music);
}

} // namespace

Loop testSound (const std::string& name)
{
    // Holds functions rather than loops, so a call makes only the sound it asks for.
    const std::map<std::string, Loop (*)()> recipes {
        { "acousticguitar.wav", fingerpicking },
        { "ainttalkinboutcode.wav", rockRiff },
        { "constanttone.wav", constantTone },
        { "drumpattern.wav", drumPattern },
        { "drumwithnoise.wav", drumWithNoise },
        { "drumwithreverb.wav", drumWithReverb },
        { "electricguitar.wav", cleanElectric },
        { "leftrightEP.wav", leftRightPiano },
        { "leftrightsynth.wav", leftRightSynth },
        { "mandolin.wav", jig },
        { "metronome.wav", metronome },
        { "sawtooth.wav", sawtooth },
        { "sine.wav", sine },
        { "stereosynth.wav", stereoSynth },
    };

    // An unknown name makes `at` throw, so each name that is asked for needs an entry above.
    return mastered (recipes.at (name)());
}

} // namespace sounds
