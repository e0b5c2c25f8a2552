/*
 * Plays sounds written for the purpose through a Transport and checks the rendered frames. A real
 * reader thread runs behind it, so tests that render faster than real time either wait for data or
 * ask for an offline render. The ramp makes each frame recognisable, which turns a skipped,
 * repeated or misplaced frame into a wrong value.
 */
#include "engine/Transport.h"
#include "platform/Files.h"
#include "support/SoundFiles.h"
#include "support/Wait.h"

#include <gmock/gmock.h>

#include <cmath>

namespace ateliq::test
{
namespace
{

constexpr auto rate = 48000.0;

struct TransportTest : testing::Test
{
    TransportTest()
    {
        thread.startThread();
        transport.prepareToPlay (rate);
    }

    /// Each frame's value tells its place, and the right side is upside down.
    void playRamp (int length)
    {
        const auto ramp = [] (int channel, int frame) { return valueAt (frame) * (channel == 0 ? 1.0f : -1.0f); };
        ASSERT_TRUE (transport.setSource (openSound (writeSound (2, length, rate, ramp))));
        transport.start();
    }

    // Counting from 1 keeps 0 free to mean that nothing was played. Dividing by a power of two is
    // exact in a float, so tests can compare with ==, and even frame 100002 stays below 1 at about
    // 0.76.
    static float valueAt (int frame) { return static_cast<float> (frame + 1) / 131072; }

    juce::AudioBuffer<float> render (int length, bool offline = false)
    {
        juce::AudioBuffer<float> buffer (2, length);
        transport.render (buffer, offline);
        return buffer;
    }

    // Declared before the transport that uses it, so it is destroyed after it.
    juce::TimeSliceThread thread { "Reader" };
    Transport transport { thread };
};

TEST_F (TransportTest, LoopsWithoutAGapLongAfterWhatWasReadAtTheStart)
{
    // The short sound repeats thousands of times within one block, and the end of the long one
    // falls inside the fourth block.
    for (const auto length : { 7, 100003 })
    {
        playRamp (length);
        auto played = 0;

        // This outruns the reader, so a block may end early. Nothing may be skipped or repeated, though.
        ASSERT_TRUE (waitUntil (
            [&]
            {
                const auto block = render (30011);

                // A zero marks where the block ran dry. Only frames that were heard are counted,
                // so the next block has to go on with the very next frame.
                for (auto i = 0; i < block.getNumSamples() && block.getSample (0, i) != 0.0f; ++i, ++played)
                    if (block.getSample (1, i) != -valueAt (played % length))
                        return true;

                return played > 600000;
            }));

        // The wait also ends at a wrong sample, so its success alone does not show that the goal
        // was reached.
        EXPECT_GT (played, 600000);
    }
}

TEST_F (TransportTest, AnOfflineRenderNeverRunsDry)
{
    playRamp (7);

    // Here played already includes the block being rendered, whose last frame is played - 1. In
    // the first block that is 30010, or frame 1 of the 7.
    for (auto played = 30011; played < 1000000; played += 30011)
        ASSERT_EQ (render (30011, true).getSample (0, 30010), valueAt ((played - 1) % 7));
}

TEST_F (TransportTest, AMonoSoundReachesBothSidesAtItsOwnPitch)
{
    // The step is a hundredth of a full turn, so 1000 frames hold ten whole cycles and loop
    // smoothly. At 22000 frames a second that makes 220 cycles.
    const auto tone = [] (int, int frame) { return std::sin (0.06283185f * static_cast<float> (frame) + 1.0f); };
    transport.setSource (openSound (writeSound (1, 1000, 22000.0, tone)));
    transport.start();

    for (const auto hostRate : { 48000, 96000 })
    {
        transport.prepareToPlay (hostRate);
        const auto second = render (hostRate);
        auto cycles = 0;

        for (auto i = 1; i < hostRate; ++i)
        {
            ASSERT_EQ (second.getSample (0, i), second.getSample (1, i));
            // Each rise through zero is one cycle.
            cycles += second.getSample (0, i - 1) < 0.0f && second.getSample (0, i) >= 0.0f ? 1 : 0;
        }

        EXPECT_NEAR (cycles, 220, 1);
    }
}

TEST_F (TransportTest, StopFadesOutAndAMoveKeepsItStoppedOrPlaying)
{
    playRamp (96000);
    transport.setPosition (1.0);
    EXPECT_EQ (render (480).getSample (0, 0), valueAt (48000));
    EXPECT_DOUBLE_EQ (transport.getCurrentPosition(), 1.01);

    transport.stop();
    const auto last = render (512);
    EXPECT_EQ (last.getSample (0, 0), valueAt (48480));
    // Half the level after 128 frames and silence from 256 on.
    EXPECT_FLOAT_EQ (last.getSample (0, 128), valueAt (48608) / 2);
    EXPECT_EQ (last.getMagnitude (256, 256), 0.0f);

    transport.setPosition (0.5);
    EXPECT_FALSE (transport.isPlaying());
    EXPECT_EQ (render (512).getMagnitude (0, 512), 0.0f);
}

TEST_F (TransportTest, ASoundThatCannotBePlayedLeavesItWithoutOne)
{
    const auto silence = [] (int, int) { return 0.0f; };

    // The number of channels follows the format chunk's name, length and encoding.
    const auto manyChannels = writeSound (2, 10000, rate, silence);
    auto bytes = platform::readFile (manyChannels).value();
    // Four bytes of name, four of length and two of encoding make 10. The two new bytes read as
    // 0x1010, or 4112 channels.
    bytes.replace (bytes.find ("fmt ") + 10, 2, "\x10\x10");
    manyChannels.replaceWithData (bytes.data(), bytes.size());

    for (const auto& file : { writeSound (2, 0, rate, silence), writeSound (2, 10, 1.0e8, silence), manyChannels })
    {
        // A good sound plays first, so the refused one has something to displace.
        playRamp (100);
        EXPECT_FALSE (transport.setSource (openSound (file)));

        transport.start();
        EXPECT_FALSE (transport.isPlaying());
    }
}

} // namespace
} // namespace ateliq::test
