/*
 * Writes out three pieces as text and turns them into songs and a recording. Each piece function
 * joins `Section` values, which keep melody and accompaniment side by side, into one long section.
 * `song` picks a piece by its index, checks its length against the matching row of `PIECE` and
 * adds metre and tempo from there. `recording` then gives the melody, the accompaniment and a bass
 * line drawn from it to three instruments.
 */
#include "Pieces.h"

#include "Effects.h"
#include "engine/Automation.h"

#include <stdexcept>

namespace sounds
{
namespace
{

/// The accompaniment stays below the melody, so that on one keyboard neither cuts a note of the other short.
struct Section
{
    Score melody, accompaniment;
};

// Melody and accompaniment are joined separately, so both halves of a section need the same
// length, or all that follows drifts apart.
Section operator+ (const Section& first, const Section& second)
{
    return { first.melody + second.melody, first.accompaniment + second.accompaniment };
}

Section withoutMelody (const Score& accompaniment)
{
    // The silence is as long as the accompaniment, which keeps the next section's melody in place.
    return { silence (accompaniment.steps), accompaniment };
}

/// A slip jig in E minor.
Section skippingStones()
{
    // The pattern has nine entries, one for each step of the bar, and its digits run from 0 to 3
    // because every chord below has four notes.
    const auto under = [] (const std::string& chords) { return accompany (9, chords, "0 - 1? 23 - 1? 23 - 1?"); };
    // Each chord ends in a space, so that chords can be joined with + into one string.
    const std::string em = "E2+B2+G3+B3 ", d = "D2+A2+F#3+A3 ", c = "C2+G2+E3+B3 ", g = "G2+D3+G3+B3 ",
                      am = "A2+E3+A3+C4 ", bm = "B1+B2+F#3+A3 ";

    const Section verse { tune (9, "E4 G4 B4 E5! - B4 D5 - B4 | A4 - F#4 D4 F#4 A4 D5 - - |"
                                   " E4 G4 B4 E5! - F#5 G5 - E5 | F#5 - D5 B4 - - - - . |"
                                   " C5 E5 G5 E5! - C5 B4 - G4 | A4 C5 E5 C5! - A4 G4 - E4 |"
                                   " F#4 A4 B4 D5 - B4 A4 G4 F#4 | E4 - - - - - - - ."),
                          under (em + d + em + bm + c + am + bm + em) };

    const Section lift { tune (9, "G5! - D5 B4 D5 G5 B5 - G5 | A5! - F#5 D5 - - A4 D5 F#5 |"
                                  " G5! - E5 C5 E5 G5 E5 - C5 | D5 - B4 G4 - - - - ."),
                         under (g + d + c + g) };

    const Section turn { tune (9, "A4 C5 E5 A5! - G5 E5 - C5 | B4 E5 G5 B5! - A5 G5 - E5 |"
                                  " G5 E5 C5 E5 - G5 A5 - G5 | F#5 - - D5 - - B4 - ."),
                         under (am + em + c + bm) };

    // The last bar leaves the pattern and holds its chord to the end, under a melody note held
    // just as long.
    const Section ending { tune (9, "E5 - - G5 - - E5 - C5 | C5 - - E5 - - C5 - A4 |"
                                    " B4 - - A4 - - F#4 - - | E4+B4+E5 - - - - - - - -"),
                           under (c + am + bm) + accompany (9, em, "0123 - - - - - - - -") };

    // These are 4 + 8 + 4 + 4 + 8 + 4 + 4 = 36 bars of 9 steps. The total has to agree with the
    // row in `PIECE`, so a bar added here needs a change there.
    return withoutMelody (under (em + d + c + bm)) + verse + lift + turn + verse + lift + ending;
}

/// A boat song in F.
Section harbourLights()
{
    // Walks up the chord and down again, one note to a step.
    const auto rocking = [] (const std::string& chords)
    { return ringing (6, accompany (6, chords, "0 1? 2? 3 2? 1?")); };
    // Fuller than `rocking`, for the chorus: the two upper notes sound together on the third and
    // fifth steps.
    const auto swelling = [] (const std::string& chords)
    { return ringing (6, accompany (6, chords, "0 1? 23 1? 23 1?")); };

    const std::string f = "F2+C3+A3+C4 ", am = "A2+E3+G3+C4 ", bb = "Bb2+F3+A3+D4 ", c = "C3+G3+Bb3+E4 ",
                      dm = "D2+D3+A3+C4 ", gm = "G2+D3+F3+Bb3 ", sus = "C3+G3+Bb3+D4 ";

    const Section opening { tune (6, "A4 - - C5 - F5 | E5 - - - - C5 | D5 - F5 A5! - G5 | F5 - - C5 - - |"
                                     " Bb4 - D5 F5 - D5 | C5 - A4 F4 - A4"),
                            rocking (f + am + bb + f + gm + dm) };

    // The opening is played twice in a verse. The first time it leads to `sus`, which stays open,
    // and the second time the answer brings it home to `f`.
    const Section question { tune (6, "Bb4 - C5 D5 - A4 | G4 - - - - ."), rocking (bb + sus) };
    const Section answer { tune (6, "Bb4 - A4 G4 - C5 | F4 - - - - ."), rocking (c + f) };
    const auto verse = opening + question + opening + answer;

    const Section chorus { tune (6, "F5 - G5 A5! - - | G5 - E5 C5 - - | D5 - E5 F5 - A5 | E5 - - - - . |"
                                    " D5 - F5 Bb5! - A5 | A5 - F5 C5 - - | D5 - Bb4 D5 - F5 | G5 - - - - . |"
                                    " F5 - G5 A5! - C6 | G5 - E5 C5 - E5 | F5 - E5 D5 - F5 | C5 - - A4 - - |"
                                    " Bb4 - D5 G5 - F5 | E5 - C5 A4 - C5 | D5 - - F5 - D5 | C5 - - G4 - ."),
                           swelling (dm + am + bb + am + gm + f + bb + sus + dm + am + bb + f + gm + am + bb + c) };

    // Serves as introduction and as interlude. It closes on `sus`, which leads into the `f` that
    // opens the verse after it.
    const auto water = withoutMelody (rocking (f + bb + f + bb + dm + am + gm + sus));

    // The last chord is given two bars, so `f` appears twice: the pattern holds it across the bar
    // line and then rests.
    const Section ending { tune (6, "D5 - F5 A5? - - | A4+C5+F5 - - - - - | - - - . . ."),
                           rocking (bb) + accompany (6, f + f, "0123 - - - - - | - - - . . .") };

    // 115 bars of 6 steps.
    return water + verse + verse + chorus + water + verse + chorus + verse + ending;
}

/// A steady pulse in C minor.
Section nightShift()
{
    // Notes 0 and 1 are the bass and its octave in each chord below. The upper three strike
    // together on the second and fourth quarters of the bar.
    const auto under = [] (const std::string& chords)
    { return accompany (16, chords, "0! . 0? 1 234 - 0 . . 0 1? . 234 - 1 0?"); };
    const std::string cm = "C2+C3+G3+Bb3+Eb4 ", ab = "Ab1+Ab2+G3+C4+Eb4 ", fm = "F1+F2+Ab3+C4+Eb4 ",
                      gm = "G1+G2+F3+Bb3+D4 ", eb = "Eb2+Eb3+G3+Bb3+D4 ", bb = "Bb1+Bb2+F3+C4+D4 ";

    const Section call { tune (16, "G4 - . C5 - . D5 - Eb5! - - - . . D5 C5 | G5 - - - - - Eb5 - C5 - - - . . . . |"
                                   " Ab4 - . C5 - . Eb5 - F5! - - - . . Eb5 C5"),
                         under (cm + ab + fm) };

    // The call's three bars come twice, each time with another fourth bar: the first sinks to G4
    // and rests, the second climbs to Bb5 and runs on without a rest.
    const auto verse = call + Section { tune (16, "D5 - - - - - Bb4 - G4 - - - . . . ."), under (gm) } + call
                       + Section { tune (16, "D5 - - F5 - - G5 - Bb5! - - - G5 - F5 -"), under (gm) };

    const Section bridge { tune (16,
                                 "G5! - - - - - - - Eb5 - F5 - G5 - Bb5 - | F5 - - - - - - - . . D5 - Eb5 - F5 - |"
                                 " G5 - - Bb4 - - Eb5 - G5 - - - F5 - Eb5 - | C5 - - - - - - - - - - - . . . . |"
                                 " Ab5! - - - - - - - G5 - F5 - Eb5 - C5 - | Eb5 - - - - - - - . . C5 - Eb5 - G5 - |"
                                 " F5 - - D5 - - Bb4 - C5 - - - D5 - F5 - | D5 - - - - - - - - - - - . . . ."),
                           under (ab + bb + eb + cm + fm + ab + bb + gm) };

    const Section ending { tune (16, "G4+C5+D5 - - - - - - - - - - - - - - - | - - - - - - - - . . . . . . . ."),
                           accompany (16, cm + cm,
                                      "01234 - - - - - - - - - - - - - - - | - - - - - - - - . . . . . . . .") };

    // Four bars without melody, used both to open the piece and to wind it down before the ending.
    const auto vamp = withoutMelody (under (cm + ab + fm + gm));
    // 34 bars of 16 steps.
    return vamp + verse + bridge + verse + vamp + ending;
}

/// The lowest note at the start of each bar, held through it.
Score bassLineOf (const Song& song)
{
    auto bass = silence (song.accompaniment.steps);

    // Takes the first note listed at each bar line, and the comparison of starts skips the rest of
    // its chord. So the score has to list notes in order of time, the lowest of a chord first.
    // With 9 steps to a bar, notes at 0, 9 and 18 qualify.
    for (const auto& note : song.accompaniment.notes)
        if (static_cast<int> (note.start) % song.stepsPerBar == 0
            && (bass.notes.empty() || bass.notes.back().start < note.start))
            bass.notes.push_back (note);

    return bass;
}

} // namespace

Song song (size_t piece)
{
    // An index outside the table throws here, before any music is made.
    const auto& row = ateliq::PIECE.at (piece);
    // The array holds functions, so only the chosen piece is built. Their order has to follow the
    // rows of `PIECE`.
    const auto music = std::array { skippingStones, harbourLights, nightShift }.at (piece)();

    // Only the melody is measured here. An accompaniment of another length is caught by `perform`
    // when the song is recorded.
    if (music.melody.steps != row.bars * row.beatsPerBar)
        throw std::invalid_argument ("A piece has the wrong number of bars");

    // The transport takes a beat for an eighth note where the metre is in eighths, and otherwise for a sixteenth.
    return { music.melody, music.accompaniment, row.beatsPerBar, row.beatUnit == 8 ? 2 : 4, row.tempo };
}

Loop recording (const Song& song)
{
    // A step lasts 60 / tempo / steps per quarter seconds: at 120 with 2 steps, 0.25 s. The room
    // is added before mastering, so that its reverberation counts towards the level.
    return mastered (inRoom ({ 1.8, -11 }, perform (60 / song.tempo / song.stepsPerQuarter,
                                                    { { electricPiano, song.melody, 0, 0.2 },
                                                      { acousticGuitar, song.accompaniment, -4, -0.3 },
                                                      { synthPad, bassLineOf (song), -12 } })));
}

} // namespace sounds
