/*
 * Works the transport's buttons, source menu and position slider, and checks that they and the
 * processor agree in both directions. Clicks act on the processor, and tick lets the window take
 * up what has changed there. Whether something sounds is judged from the processor's own output,
 * by running blocks until one is loud enough. The sounds folder is filled before the window opens
 * or a menu is built, since its contents are read then.
 */
#include "window/WindowFixture.h"

#include "engine/TestSounds.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "support/Malformed.h"
#include "support/Menus.h"
#include "support/ScratchHome.h"
#include "window/transport/AudioSourceMenu.h"

#include <fstream>

#include <sys/stat.h>

namespace ateliq
{
namespace
{

struct TransportRowTest : test::WindowFixture
{
    using WindowFixture::WindowFixture;

    TransportRow& row() { return window->transport; }

    bool isHeard()
    {
        // Playback may need some blocks before it is heard, so silence counts as a failure only
        // when the waiting time is over.
        return test::waitUntil ([this] { return runBlock().getMagnitude (0, blockSize) > 0.01f; });
    }

    // Creates an empty file together with its folders, ready to be filled or replaced.
    juce::File sound (const juce::String& path)
    {
        auto file = GetProjectFolder().getChildFile ("sounds/" + path);
        EXPECT_TRUE (file.create().wasOk());
        return file;
    }
};

TEST_F (TransportRowTest, PlaysSwitchesAndStopsTheTestSounds)
{
    open();
    click (row().playButton);
    EXPECT_TRUE (isHeard());

    // Choosing another sound while one plays goes on playing with the new one.
    choose (row().audioSourceMenu, TestSounds::voices.back());
    tick();
    EXPECT_TRUE (row().playButton.getToggleState());
    EXPECT_TRUE (isHeard());

    // Playing again while it plays starts over and does not stop. No block has run since the
    // click, so the position is exactly 0.
    click (row().playButton);
    EXPECT_TRUE (row().playButton.getToggleState());
    EXPECT_EQ (processor.transportSource.getCurrentPosition(), 0.0);

    click (row().stopButton);
    EXPECT_FALSE (row().playButton.getToggleState());
    EXPECT_FALSE (processor.transportSource.isPlaying());
}

TEST_F (TransportRowTest, BypassFollowsBothTheButtonAndTheProcessor)
{
    open();
    click (row().bypassButton);
    tick();
    // The button changes the processor here, and further down the processor changes the button. A
    // tick lies before either is checked.
    EXPECT_TRUE (processor.bypass);

    processor.bypass = false;
    tick();
    EXPECT_FALSE (row().bypassButton.getToggleState());
}

TEST_F (TransportRowTest, ListsAndPlaysWhatCanBeFoundInTheSoundsFolder)
{
    const auto sine = platform::resourcesFolder().getChildFile ("sine.wav");
    const auto kick = sound ("drums/kick.WAV");

    // The ending is in capitals, and the other copy's name starts with "Plot", like the source
    // that plots an impulse response. The second must still leave the button at "Play".
    sine.copyFileTo (kick);
    sine.copyFileTo (sound ("odd/Plot twist.wav"));
    sound ("odd/broken.flac").replaceWithText ("not a sound");
    sound ("notes/deep/readme.txt");
    // This link in "drums" leads back up to the sounds folder, so a search that followed it would
    // go round without end.
    kick.getParentDirectory().getParentDirectory().createSymbolicLink (kick.getSiblingFile ("loop"), true);
    // A pipe has the right ending but is not a file, and opening one for reading can block until
    // somebody writes. The plain file "x" only lends its folder, because mkfifo fails on a name
    // that is taken.
    mkfifo (sound ("odd/x").getSiblingFile ("pipe.wav").getFullPathName().toRawUTF8(), 0600);

    open();
    auto& menu = row().audioSourceMenu;
    const auto rows = test::rowsOf (*menu.getRootMenu());

    EXPECT_THAT (rows, testing::IsSupersetOf ({ "stereosynth.wav", "Voices", "drums", "odd" }));
    EXPECT_THAT (rows, testing::Not (testing::Contains ("notes")));
    // The 3 are the kick, "Plot twist" and the broken file: listing goes by the name, and the
    // contents matter only when it is played.
    EXPECT_EQ (menu.getNumItems(), 14 + 9 + 3 + 1);
    // Ids run on without gaps, so the last one equals the number of items.
    EXPECT_EQ (menu.getItemId (menu.getNumItems() - 1), menu.getNumItems());

    for (const auto* name : { "drums/kick.WAV", "odd/Plot twist.wav" })
    {
        choose (menu, name);
        click (row().playButton);
        EXPECT_EQ (row().playButton.getButtonText(), "Play");
        EXPECT_TRUE (isHeard());
    }

    choose (menu, "odd/broken.flac");
    click (row().playButton);
    EXPECT_FALSE (row().playButton.getToggleState());
}

TEST (AudioSourceMenu, LeavesOutSoundsAndFoldersWhoseNamesAreNotUtf8)
{
    const auto sounds = platform::toPath (test::home()) / "sounds";
    const auto elsewhere = platform::toPath (test::home()) / "elsewhere";
    std::filesystem::create_directories (sounds / "kept");
    std::ofstream (sounds / "kept" / "a.wav") << "x";

    // Each malformed name is tried as a sound, as a folder with a good sound in it, and as the
    // target of a link whose own name is fine.
    for (const auto& form : test::malformedForms)
    {
        const auto name = form.bytes + test::longTail;
        std::ofstream (sounds / (name + ".wav")) << "x";
        std::filesystem::create_directories (sounds / name);
        std::ofstream (sounds / name / "b.wav") << "x";
        std::filesystem::create_directories (elsewhere / name);
        std::ofstream (elsewhere / name / "c.wav") << "x";
        std::filesystem::create_symlink (elsewhere / name,
                                         sounds / ("linked " + std::to_string (&form - test::malformedForms)));
    }

    const AudioSourceMenu menu (IPlugin::Type::effect, test::home().getChildFile ("sounds"));
    const auto rows = test::rowsOf (*menu.getRootMenu());

    EXPECT_THAT (rows, testing::Contains ("kept"));
    EXPECT_THAT (rows, testing::Not (testing::Contains (testing::StartsWith ("linked"))));
    // Of all the files made here, "kept/a.wav" alone adds an item.
    EXPECT_EQ (menu.getNumItems(), 14 + 9 + 1 + 1);
}

struct SynthTransportTest : TransportRowTest
{
    SynthTransportTest() : TransportRowTest (IPlugin::Type::synth) {}
};

TEST_F (SynthTransportTest, ChoosesPositionsCyclesAndPlaysADemoPiece)
{
    open();
    auto& bars = *row().positionSlider;
    const auto& song = processor.demoSong;
    // Gives the piece's own time for a bar, to compare with the song's positions. It must use the
    // same index as the piece chosen below.
    const auto startOf = [] (int bar) { return Automation::Time { bar }.time (PIECE[1]); };

    choose (row().audioSourceMenu, TestSounds::pieces[1]);
    EXPECT_EQ (bars.getMaximum(), 115.0);
    EXPECT_GT (song.midiFile.getNumTracks(), 0);

    // Each bar goes to the song as a time and comes back from it on the tick. A rounding error
    // either way would show as a neighbouring bar.
    for (auto bar = 115; bar >= 9; --bar)
    {
        bars.setValue (bar, juce::sendNotificationSync);
        tick();
        EXPECT_EQ (bars.getValue(), bar);
    }

    EXPECT_NEAR (song.position, startOf (9), 0.001);

    // With a demo piece chosen, this button and a first bar lead to a cycle, and the processor is
    // not bypassed.
    click (row().bypassButton);
    bars.setMinValue (5, juce::sendNotificationSync);
    EXPECT_TRUE (song.cycle);
    EXPECT_FALSE (processor.bypass);
    EXPECT_NEAR (song.cycleStart, startOf (5), 0.001);
    EXPECT_NEAR (song.cycleEnd, startOf (115), 0.001);

    click (row().playButton);
    EXPECT_TRUE (song.playing && song.reposition);
    // Play begins at the cycle's start in bar 5, not at bar 9, where the slider left the song.
    // This is checked before isHeard runs blocks and moves the position on.
    EXPECT_NEAR (song.position, startOf (5), 0.001);
    EXPECT_TRUE (isHeard());

    click (row().stopButton);
    EXPECT_FALSE (song.playing);
}

} // namespace
} // namespace ateliq
