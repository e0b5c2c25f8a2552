/*
 * Checks the sound and MIDI files in the resources folder as data, without playing them. The
 * helpers load a sound into a two-channel buffer and boil it down to one number, which the tests
 * hold against a limit. Lengths are compared with what Automation::Time makes of the matching
 * entry in PIECE, so a file and its entry have to change together.
 */
#include "engine/TestSounds.h"

#include "engine/Automation.h"
#include "platform/Paths.h"
#include "support/SoundFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace ateliq
{
namespace
{

constexpr int sampleRate = 44100;

juce::AudioBuffer<float> read (const char* name)
{
    const auto reader = test::openSound (platform::resourcesFolder().getChildFile (name));

    if (reader == nullptr || reader->sampleRate != sampleRate)
        throw std::runtime_error (std::string ("Cannot read ") + name);

    // Two channels in any case, since the helpers below ask for channels 0 and 1 without checking.
    juce::AudioBuffer<float> sound (2, static_cast<int> (reader->lengthInSamples));
    reader->read (&sound, 0, sound.getNumSamples(), 0, true, true);
    return sound;
}

/// The sharpest bend in the left and right waveforms over some frames. Frame 0 follows the last one.
float sharpestBend (const juce::AudioBuffer<float>& sound, int start, int end)
{
    auto sharpest = 0.0f;

    for (int channel = 0; channel < 2; ++channel)
    {
        // Adding the length before the remainder lets negative frames count from the end: with
        // 1000 frames, -1 becomes 999.
        const auto at = [&] (int i)
        { return sound.getSample (channel, (i + sound.getNumSamples()) % sound.getNumSamples()); };

        // A straight line bends by 0, while the samples 0, 0.1 and 0.5 bend by |0 - 0.2 + 0.5| =
        // 0.3. The frame at end is left out.
        for (int i = start; i < end; ++i)
            sharpest = std::max (sharpest, std::abs (at (i - 1) - 2 * at (i) + at (i + 1)));
    }

    return sharpest;
}

/// 1 where the channels are the same, and 0 where they have nothing in common.
double likenessOfChannels (const juce::AudioBuffer<float>& sound)
{
    const auto product = [&] (int a, int b)
    {
        return std::inner_product (sound.getReadPointer (a), sound.getReadPointer (a) + sound.getNumSamples(),
                                   sound.getReadPointer (b), 0.0);
    };

    // Dividing by both channels' strength takes loudness out: a right side at half the level still
    // gives 1, and one that is upside down gives -1.
    return product (0, 1) / std::sqrt (product (0, 0) * product (1, 1));
}

double secondsOf (const Piece& piece)
{
    // The start of the bar after the last one is the end of the piece, so 8 bars ask for bar 9.
    return Automation::Time { piece.bars + 1 }.time (piece);
}

} // namespace

TEST (TestSounds, AllAreAudibleOnBothSidesHaveHeadroomAndLoopWithoutAClick)
{
    std::vector<const char*> names (TestSounds::sounds.begin(), TestSounds::sounds.end());
    names.insert (names.end(), TestSounds::voices.begin(), TestSounds::voices.end());

    for (const auto* name : names)
    {
        const auto sound = read (name);
        const auto frames = sound.getNumSamples();

        // A peak of 0.72 is about 2.9 dB below full scale.
        EXPECT_LT (sound.getMagnitude (0, frames), 0.72f) << name;
        // The quieter side counts, so a sound with one silent channel fails.
        EXPECT_GT (std::min (sound.getRMSLevel (0, 0, frames), sound.getRMSLevel (1, 0, frames)), 0.03f) << name;

        // The seam is no rougher than the hundredth of a second before it, give or take the rounding to 16 bits.
        EXPECT_LE (sharpestBend (sound, -1, 0), sharpestBend (sound, -sampleRate / 100, -1) + 4.0f / 32768) << name;
    }
}

TEST (TestSounds, LeftAndRightDifferWhereTheNameSaysSo)
{
    for (const auto* name : { "leftrightEP.wav", "leftrightsynth.wav", "stereosynth.wav" })
        EXPECT_LT (std::abs (likenessOfChannels (read (name))), 0.5) << name;
}

TEST (TestSounds, ThePiecesLastAsLongAsTheTransportTakesTheirBarsToLast)
{
    for (size_t index = 0; index < PIECE.size(); ++index)
    {
        SCOPED_TRACE (TestSounds::pieces[index]);
        juce::FileInputStream stream (platform::resourcesFolder().getChildFile (TestSounds::pieces[index]));
        juce::MidiFile midi;
        ASSERT_TRUE (stream.openedOk() && midi.readFrom (stream, false));
        // Timestamps are in ticks until this call, and the comparison below needs seconds.
        midi.convertTimestampTicksToSeconds();

        EXPECT_NEAR (midi.getLastTimestamp(), secondsOf (PIECE[index]), 0.001);
        std::set<int> held;

        // A note-on with velocity 0 counts as a note-off in JUCE, so it releases its key here.
        for (const auto* event : *midi.getTrack (0))
        {
            const auto& message = event->message;

            if (message.isNoteOn())
                EXPECT_TRUE (held.insert (message.getNoteNumber()).second)
                    << "a held key is struck at " << message.getTimeStamp();
            else if (message.isNoteOff())
                held.erase (message.getNoteNumber());
        }

        // A key still held here has no note-off in the track.
        EXPECT_TRUE (held.empty());
    }

    const auto rendering = read (TestSounds::rendering);
    EXPECT_NEAR (rendering.getNumSamples() / static_cast<double> (sampleRate),
                 secondsOf (PIECE[TestSounds::renderedPiece]), 0.2);
    EXPECT_GT (rendering.getRMSLevel (0, 0, rendering.getNumSamples()), 0.03f);
}

} // namespace ateliq
