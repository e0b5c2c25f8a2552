/*
 * Records the processor's output, captures impulse responses, and reads the files back to compare
 * samples and lengths. A start arms the recorder and blocks move it on. stopRecording returns it
 * to idle and tells whether the file was written in full, and a capture that has finished by
 * itself still needs that call. Captures and silence last whole blocks of 256 frames, so their
 * lengths round up.
 */
#include "ProcessorFixture.h"

#include "support/FullDisk.h"
#include "support/Repeatedly.h"
#include "support/SoundFiles.h"
#include "support/Wait.h"

namespace ateliq::test
{
namespace
{

using testing::Pair;

// One step of a 16-bit sample, which is as far as rounding in the file may move a value.
constexpr auto oneStep = 1.0f / 32767;

struct RecorderTest : ProcessorFixture
{
    // The blocks come faster than they would play, so the processor is told that it renders
    // offline.
    RecorderTest() { processor.setNonRealtime (true); }

    void runSilence (double seconds)
    {
        // Rounds up to whole blocks: 0.1 seconds are 4800 frames, which take 19 blocks.
        for (auto frames = 0; frames < seconds * sampleRate; frames += blockSize)
            runBlock (processor, 0.0f, 0.0f);
    }

    bool captureCompletes()
    {
        return waitUntil ([this] { return processor.getRecordingState() == RecordingState::impulseComplete; });
    }

    const juce::File take = home().getChildFile ("take.wav");
};

TEST_F (RecorderTest, RecordsEverythingFromTheFirstSignalOn)
{
    take.replaceWithText ("an older file");
    ASSERT_TRUE (processor.startRecording (take));

    runSilence (0.1);
    EXPECT_EQ (processor.getRecordingState(), RecordingState::armed);

    // Longer than the writer's buffer.
    runBlock (processor, 1.0f, -0.5f, 100000);
    runBlock (processor, 0.0f, 0.0f);
    EXPECT_EQ (processor.getRecordingState(), RecordingState::recording);

    // Starting again closes the first file.
    ASSERT_TRUE (processor.startRecording (take.getSiblingFile ("second.wav")));

    EXPECT_EQ (openSound (take)->sampleRate, sampleRate);
    EXPECT_EQ (openSound (take)->bitsPerSample, 16u);

    const auto sound = readSound (take);
    // The 19 silent blocks before the signal are left out, and the one after it is kept.
    ASSERT_EQ (sound.getNumSamples(), 100000 + blockSize);
    EXPECT_NEAR (sound.getSample (0, 0), 0.5f, oneStep);
    EXPECT_NEAR (sound.getSample (1, 99999), -0.25f, oneStep);
}

TEST_F (RecorderTest, ACaptureEndsASecondAfterTheResponseAndIsHeardAtATenth)
{
    processor.loadResource (writeSound (2, 1000, sampleRate, [] (int, int) { return 0.5f; }));
    processor.transportSource.start();

    ASSERT_TRUE (processor.startImpulseCapture (take));
    // An empty block must not use up the impulse. It comes at the start of the next one, at 1 *
    // 0.5 * 0.1 = 0.05.
    runBlock (processor, 0.0f, 0.0f, 0);
    EXPECT_FLOAT_EQ (runBlock (processor, 0.0f, 0.0f).getSample (1, 0), 0.05f);

    // An echo, which puts the end off.
    runSilence (0.8);
    runBlock (processor, 0.1f, 0.0f);
    runSilence (2.0);
    ASSERT_TRUE (captureCompletes());

    const auto response = readSound (take);
    // The impulse, 150 silent blocks, the echo and 188 blocks for the last second make 340 blocks
    // or 87040 frames, 128 above the middle of the range.
    EXPECT_NEAR (response.getNumSamples(), 1.8 * sampleRate + 2 * blockSize, blockSize);
    EXPECT_NEAR (response.getSample (0, 0), 0.5f, oneStep);
    // The echo was on the left only, so the right is exactly zero after its first frame. This also
    // shows that the test sound stays out of the file.
    EXPECT_EQ (response.getMagnitude (1, 1, response.getNumSamples() - 1), 0.0f);

    // The test sound joins again only after the stop: 1 * 0.5 before it, (1 + 0.5) * 0.5 = 0.75
    // after it.
    EXPECT_THAT (outputFor (processor, 1.0f, 1.0f), Pair (0.5f, 0.5f));
    EXPECT_TRUE (processor.stopRecording());
    EXPECT_THAT (outputFor (processor, 1.0f, 1.0f), Pair (0.75f, 0.75f));

    // The next capture owes nothing to this one.
    control (TestEffect::mute).value = 1.0f;
    ASSERT_TRUE (processor.startImpulseCapture (take));
    runSilence (1.1);
    ASSERT_TRUE (captureCompletes());
    // Muted, there is no response, so the second counts from the first block: 48000 / 256 = 187.5,
    // rounded up to 188.
    EXPECT_EQ (readSound (take).getNumSamples(), 188 * blockSize);
}

TEST_F (RecorderTest, StopEndsACaptureThatNeverFallsSilent)
{
    ASSERT_TRUE (processor.startImpulseCapture (take));
    // More than two seconds long, but the signal keeps putting the end off.
    runBlock (processor, 1.0f, 1.0f, 100000);
    EXPECT_EQ (processor.getRecordingState(), RecordingState::recordingImpulse);

    processor.stopRecording();
    EXPECT_EQ (processor.getRecordingState(), RecordingState::idle);
    EXPECT_THAT (outputFor (processor, 1.0f, 1.0f), Pair (0.5f, 0.5f));
}

TEST_F (RecorderTest, WhatCannotStartSaysSoAndChangesNothing)
{
    PluginAudioProcessor unprepared (IPlugin::Type::effect);
    EXPECT_FALSE (unprepared.startRecording (take));
    EXPECT_FALSE (processor.startImpulseCapture (home().getChildFile ("no such folder/take.wav")));

    auto started = true;
    onFullDisk ([&] { started = processor.startImpulseCapture (take); });
    EXPECT_FALSE (started);
    EXPECT_FALSE (take.exists());
    EXPECT_EQ (processor.getRecordingState(), RecordingState::idle);
}

TEST_F (RecorderTest, ADiskThatFillsUpOnTheWayIsReportedAtTheEnd)
{
    ASSERT_TRUE (processor.startRecording (take));
    runBlock (processor, 1.0f, 1.0f);
    EXPECT_FALSE (onFullDisk ([this] { return processor.stopRecording(); }));

    // A capture closes its file by itself.
    ASSERT_TRUE (processor.startImpulseCapture (take));
    // The comma keeps the wait inside the call, so the disk is still full when the capture closes
    // its file.
    ASSERT_TRUE (onFullDisk ([this] { return runSilence (1.1), captureCompletes(); }));
    // The failure is kept until someone asks for it here, and the next recording starts without
    // it.
    EXPECT_FALSE (processor.stopRecording());

    ASSERT_TRUE (processor.startRecording (take));
    runBlock (processor, 1.0f, 1.0f);
    EXPECT_TRUE (processor.stopRecording());
}

TEST_F (RecorderTest, StoppingFromSeveralThreadsAsACaptureEndsIsSafe)
{
    // At this rate a capture is over after two blocks.
    processor.prepareToPlay (blockSize, blockSize);
    const auto audio = repeatedly ([this] { runBlock (processor, 0.0f, 0.0f); });

    for (auto round = 0; round < 100; ++round)
    {
        ASSERT_TRUE (processor.startImpulseCapture (take));
        // The delay grows from 0 to 14.85 ms, so the stops meet the capture at different points.
        std::this_thread::sleep_for (std::chrono::microseconds (150 * round));

        {
            // Joined at the closing brace, so both stops have returned before the state is
            // checked.
            const std::jthread other ([this] { processor.stopRecording(); });
            processor.stopRecording();
        }

        EXPECT_EQ (processor.getRecordingState(), RecordingState::idle);
    }
}

} // namespace
} // namespace ateliq::test
