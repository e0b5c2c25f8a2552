/*
 * Tests the demo song: the conversion between musical time and seconds, the built-in automation
 * table, jumps and cycles in the processor, and the loading of MIDI data. The expected numbers are
 * tied to the pieces and the table, so they change when those do.
 */
#include "ProcessorFixture.h"
#include "support/SoundFiles.h"

#include <algorithm>
#include <map>

namespace ateliq::test
{
namespace
{

using testing::ElementsAre;
using testing::Pair;
using Time = Automation::Time;

TEST (AutomationTime, ConvertsToAndFromSeconds)
{
    // Going in, fields count from one: bar 2 starts after one bar of nine eighth notes at 117
    // quarters a minute, about 2.308 s.
    EXPECT_DOUBLE_EQ ((Time { 2, 1, 1, 1 }.time (PIECE[0])), 9 * 60.0 / 117 / 2);
    EXPECT_DOUBLE_EQ ((Time { 1, 1, 2, 1 }.time (PIECE[0])), 60.0 / 117 / 4);
    // Beat 2 adds 0.125 s. Tick 121 is 120 past the first, half of a quarter beat, and adds an
    // eighth of that again.
    EXPECT_DOUBLE_EQ ((Time { 2, 2, 1, 121 }.time (PIECE[2])), 2.0 + 0.125 * 1.125);
    // Coming out, the fields below the bar count from zero: 1.375 beats are beat 1, then 0.25 as
    // sixteenth 1, then 0.125 as tick 120.
    EXPECT_EQ (Time::FromSeconds (2.0 + 0.125 * 1.375, 120.0, 16, 4), (Time { 2, 1, 1, 120 }));

    // A bar line that rounding puts a hair too early would come back as the end of the bar before.
    for (const auto& piece : PIECE)
        for (auto bar = 1; bar <= piece.bars; ++bar)
            EXPECT_EQ (
                Time::FromSeconds (Time { .bar = bar }.time (piece), piece.tempo, piece.beatsPerBar, piece.beatUnit),
                (Time { bar, 0, 0, 0 }));
}

TEST (AutomationTable, RunsInOrderFromAllClosedToThreeOpen)
{
    const auto table = automation();
    std::map<int, int> moves;

    for (const auto& record : table)
    {
        const auto& time = record.time;
        ASSERT_TRUE (time.beat <= 9 && time.sixteenth <= 2 && time.tick <= 240 && record.seconds == -1.0);
        ASSERT_TRUE (0 <= record.value && record.value <= 127);
        ++moves[record.controller];
    }

    // The map is sorted by controller and ElementsAre allows no extra entries, so this also proves
    // that no other controller occurs.
    EXPECT_THAT (moves, ElementsAre (Pair (5, 3548), Pair (6, 4551), Pair (7, 131), Pair (8, 343)));
    // Equal neighbours pass, which the four records at bar 1 need.
    EXPECT_TRUE (std::is_sorted (table.begin(), table.end(), [] (auto& a, auto& b) { return a.time < b.time; }));

    const auto sets = [] (int bar, int controller, int value)
    { return testing::FieldsAre (Time { .bar = bar }, controller, value, testing::_); };

    EXPECT_THAT (std::vector (table.begin(), table.begin() + 4),
                 ElementsAre (sets (1, 5, 0), sets (1, 6, 0), sets (1, 7, 0), sets (1, 8, 0)));
    EXPECT_THAT (std::vector (table.end() - 3, table.end()),
                 ElementsAre (sets (36, 6, 127), sets (36, 7, 127), sets (36, 8, 127)));
}

TEST (DemoSong, JumpingToABarMovesTheTransportAndReplaysTheFirstPiecesControllers)
{
    installPlugin ("MyEffect");
    PluginAudioProcessor synth (IPlugin::Type::synth);
    synth.prepareToPlay (sampleRate, blockSize);
    synth.loadResource (writeSound (1, 40000, 8000.0, [] (int, int) { return 0.0f; }));

    // Makes sure that indices 6 to 8, which the automation moves, exist and start from a known
    // 0.25.
    while (synth.plugin->getParameters()->count < 9)
        synth.plugin->getParameters()->add (MiniPlugin::Control::Type::knob, "Controller", 0.0f, 1.0f, 0.25f);

    const auto controllers = [&] {
        return std::vector { synth.getParameter (6), synth.getParameter (7), synth.getParameter (8) };
    };

    synth.setCurrentBar (1);
    synth.demoSong.piece = 2;
    synth.setCurrentBar (2);
    synth.setCycle (3, 5);

    // Bars last 2 s in this piece, so bar 2 is at 2.0 and the cycle runs from (3 - 1) * 2 = 4 to
    // (5 - 1) * 2 = 8. The controllers have not moved.
    EXPECT_THAT (controllers(), testing::Each (0.25f));
    EXPECT_EQ (synth.demoSong.position, 2.0);
    EXPECT_EQ (synth.transportSource.getCurrentPosition(), 2.0);
    EXPECT_EQ (synth.demoSong.cycleStart, 4.0);
    EXPECT_EQ (synth.demoSong.cycleEnd, 8.0);

    // Bar 37 lies behind the last records, which set these three controllers to 127, read here as
    // 1.0.
    synth.demoSong.piece = 0;
    synth.setCurrentBar (37);
    EXPECT_THAT (controllers(), testing::Each (1.0f));

    // A value of 50 reads as 0.5, not as 50 / 127 = 0.394. Controller 4 is not one the song moves
    // and keeps its 0.25.
    synth.setAutomation ({ {}, 7, 50 });
    synth.setAutomation ({ {}, 4, 127 });
    EXPECT_EQ (synth.getParameter (7), 0.5f);
    EXPECT_EQ (synth.getParameter (4), 0.25f);
}

TEST (DemoSong, APieceIsReadInSecondsAndAMissingOneLeavesItInPlace)
{
    juce::MidiMessageSequence track;
    // Tick 960 at 480 a quarter is two quarters, which take 1.0 s at MIDI's default tempo of 120.
    track.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 960);

    juce::MidiFile piece;
    piece.setTicksPerQuarterNote (480);
    piece.addTrack (track);

    juce::MemoryOutputStream bytes;
    piece.writeTo (bytes);
    // The stream reads the bytes in place, so they have to outlive it.
    juce::MemoryInputStream stream (bytes.getData(), bytes.getDataSize(), false);

    PluginAudioProcessor synth (IPlugin::Type::synth);
    synth.loadMIDI (stream);

    testing::internal::CaptureStdout();
    // The failed load must leave the track that was read before.
    synth.loadMIDI ("no such piece.mid");
    EXPECT_EQ (testing::internal::GetCapturedStdout(), "ERROR: MIDI file not found.\n");

    ASSERT_EQ (synth.demoSong.midiFile.getNumTracks(), 1);
    EXPECT_DOUBLE_EQ (synth.demoSong.midiFile.getTrack (0)->getStartTime(), 1.0);
}

} // namespace
} // namespace ateliq::test
