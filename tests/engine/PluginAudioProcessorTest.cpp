/*
 * Drives a whole processor through blocks, reloads, window calls and host calls, and checks what
 * reaches the output, the window and the host. The expected samples are worked by hand from steady
 * input and a gain that starts at 0.5 in a range from 0 to 2. NotingWindow and ListeningHost play
 * the editor and the host, and stay registered with the processor for as long as they live. Hooks
 * on the running effect replace its processing or change the debug data it reports. The later
 * tests put audio, host and unload calls on other threads while the test thread goes on.
 */
#include "ProcessorFixture.h"

#include "engine/ProcessorWindow.h"
#include "support/AllocationCounter.h"
#include "support/Repeatedly.h"
#include "support/ScratchHome.h"
#include "support/SoundFiles.h"
#include "support/Wait.h"

#include <brumo/console.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace ateliq::test
{
namespace
{

using testing::Pair;

/// Notes what the processor gives its window, without allocating on the audio thread.
struct NotingWindow final : ProcessorWindow
{
    explicit NotingWindow (PluginAudioProcessor& owner) : processor (owner)
    {
        // Room is taken before attaching, because text may arrive as soon as the processor knows
        // the window, and a string that has to grow would allocate inside a block.
        console.reserve (1 << 20);
        processor.attachWindow (*this);
    }

    // The destructor's body runs before any member is destroyed, so the fields still exist for as
    // long as the processor can reach them.
    ~NotingWindow() { processor.detachWindow (*this); }

    void analyse (const AudioDebugBuffer& block, std::span<const float> debugAudio, float sampleRate) override
    {
        // A block of zero frames has no sample to read, and NoBlockAllocates sends such blocks.
        mono = block.getNumSamples() > 0 ? block.getSample (0, 0) : 0.0f;
        debugLength = debugAudio.size();
        debug = debugAudio.empty() ? 0.0f : debugAudio.back();
        rate = sampleRate;
        ++blocks;
    }

    // Counts only graphs marked dirty, so one that is handed over again unchanged adds nothing.
    void updateGraph (const brumo::Graph& graph) override { newGraphs += graph.dirty ? 1 : 0; }
    void postToConsole (std::string_view text) override { console += text; }
    void setPlaybackState (bool nowPlaying) override { playing = nowPlaying; }
    void followSong() override {}
    void setParameters (MiniPlugin::Parameters* block) override { parameters = block; }
    void showWarning (const juce::String& title, const juce::String&) override { warning = title; }

    PluginAudioProcessor& processor;
    // Atomic because the reload test polls it while blocks run on another thread.
    std::atomic<int> blocks = 0;
    float mono = 0, debug = 0, rate = 0;
    size_t debugLength = 0;
    int newGraphs = 0;
    std::string console;
    bool playing = false;
    MiniPlugin::Parameters* parameters = nullptr;
    juce::String warning;
};

/// Keeps its own copy of the values, as hosts do.
struct ListeningHost final : juce::AudioProcessorListener
{
    explicit ListeningHost (juce::AudioProcessor& owner) : processor (owner) { processor.addListener (this); }
    ~ListeningHost() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        // Only reported indexes get an entry, so comparing the whole map also shows which
        // parameters the host was not told about.
        values[index] = value;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        // One notice has to carry both flags, or firstName stays as it was.
        if (details.parameterInfoChanged && details.programChanged)
            firstName = processor.getParameters()[0]->getName (100);
    }

    juce::AudioProcessor& processor;
    std::map<int, float> values;
    juce::String firstName;
};

struct ProcessorTest : ProcessorFixture
{
    void playSteadySound (float level)
    {
        // A failed ASSERT_TRUE returns from this helper only, so the transport is not started but
        // the calling test goes on.
        ASSERT_TRUE (processor.loadResource (writeSound (1, 1000, sampleRate, [=] (int, int) { return level; })));
        processor.transportSource.start();
    }
};

TEST_F (ProcessorTest, TheTestSoundJoinsTheInputAndGoesOutAloneWhenBypassed)
{
    EXPECT_THAT (outputFor (processor, 1.0f, 0.5f), Pair (0.5f, 0.25f));

    processor.bypass = true;
    // Bypass silences the input instead of passing it on dry, unlike the unloaded state at the end
    // of this test.
    EXPECT_THAT (outputFor (processor, 1.0f, 0.5f), Pair (0.0f, 0.0f));

    playSteadySound (0.25f);
    EXPECT_THAT (outputFor (processor, 1.0f, 0.5f), Pair (0.25f, 0.25f));

    processor.bypass = false;
    // The sound is added before the gain: (1 + 0.25) * 0.5 = 0.625 on the left and (0.5 + 0.25) *
    // 0.5 = 0.375 on the right.
    EXPECT_THAT (outputFor (processor, 1.0f, 0.5f), Pair (0.625f, 0.375f));

    processor.unloadMiniPlugin();
    EXPECT_THAT (outputFor (processor, 1.0f, 0.5f), Pair (1.25f, 0.75f));
}

TEST_F (ProcessorTest, EveryOutputStartsOutSilent)
{
    std::vector<std::vector<float>> found;

    // Each block finds what the one before left in its outputs, unless they are cleared in between.
    effect().insteadOfProcess = [&] (auto*, float* const* outputs, int length)
    {
        // The effect has three outputs, so two blocks give the six entries expected below. Each is
        // copied before it is filled with ones.
        for (auto* channel : std::span (outputs, 3))
        {
            found.emplace_back (channel, channel + length);
            std::fill (channel, channel + length, 1.0f);
        }

        return 0;
    };

    runBlock (processor, 1.0f, 1.0f);
    runBlock (processor, 1.0f, 1.0f);

    ASSERT_EQ (found.size(), 6u);
    EXPECT_THAT (found, testing::Each (testing::Each (0.0f)));
}

TEST_F (ProcessorTest, TheTimeSpentInTheMiniPluginIsAveraged)
{
    effect().insteadOfProcess = [] (auto...)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
        return 0;
    };

    const auto start = juce::Time::getMillisecondCounterHiRes();
    runBlock (processor, 0.0f, 0.0f);
    // The average starts at 0 and takes a fifth of each new time, so one block of t ms leaves 0.2
    // * t. The clock around the block bounds t from above, and the sleep of at least 5 ms keeps
    // the result at 1 ms or more.
    EXPECT_LE (processor.processTimeMs, 0.2 * (juce::Time::getMillisecondCounterHiRes() - start));
    EXPECT_GE (processor.processTimeMs, 0.2 * 5);
}

TEST_F (ProcessorTest, AnEffectIsCreatedAtTheHostsRateAndToldOfChanges)
{
    processor.loadMiniPlugin (nullptr, true);
    EXPECT_EQ (effect().createdAtRate, 48000.0f);

    processor.prepareToPlay (96000.0, blockSize);
    EXPECT_EQ (effect().lastRate, 96000.0f);
}

TEST_F (ProcessorTest, TheWindowIsGivenTheOutputTheGraphAndTheConsole)
{
    NotingWindow window (processor);
    EXPECT_EQ (window.parameters, &effect().parameters);

    // This only makes the effect print the value. The gain stays at 0.5, as the samples below
    // show.
    processor.onParameter (0, 1.5f);
    runBlock (processor, 1.0f, 0.5f);
    runBlock (processor, 1.0f, 0.5f);

    // The mean of both outputs: (1 * 0.5 + 0.5 * 0.5) / 2 = 0.375.
    EXPECT_EQ (window.mono, 0.375f);
    EXPECT_EQ (window.debug, 1.0f);
    EXPECT_EQ (window.debugLength, size_t { blockSize });
    EXPECT_EQ (window.rate, 48000.0f);
    // Two blocks have run, yet the graph counts as new once and the text appears once, so neither
    // is handed over twice.
    EXPECT_EQ (window.newGraphs, 1);
    EXPECT_EQ (window.console, "Created\ncontrol 0 = 1.5\n");

    // What an effect draws and prints while it is created arrives without a block.
    window.console.clear();
    processor.loadMiniPlugin (nullptr, false);
    EXPECT_EQ (window.newGraphs, 2);
    EXPECT_EQ (window.console, "Created\n");

    playSteadySound (0.1f);
    // The playback state may reach the window with a delay, so the test waits for it instead of
    // reading it at once.
    EXPECT_TRUE (waitUntil ([&] { return window.playing; }));
    processor.loadResource ("no such sound.wav");
    EXPECT_TRUE (waitUntil ([&] { return ! window.playing; }));

    processor.loadMiniPlugin ("Missing", false);
    EXPECT_EQ (window.warning, "Effect Ateliq Error");
}

TEST_F (ProcessorTest, DebugDataIsNotTrusted)
{
    NotingWindow window (processor);

    // The hook takes its arguments by reference, so what it writes replaces what the effect
    // reported.
    effect().afterGetDebugData = [] (auto&, int& count, auto&, brumo::Console*& console)
    {
        count = 1 << 30;
        std::memset (console->text, 'x', sizeof (console->text));
        console->length = ~0u;
    };

    runBlock (processor, 1.0f, 1.0f);
    // The claimed count of 1 << 30 is cut to the 256 frames of the block.
    EXPECT_EQ (window.debugLength, size_t { blockSize });
    EXPECT_EQ (window.console.size(), 16383u);

    // A negative count would become a huge size if it were converted as it is, so it has to stand
    // for no signal.
    effect().afterGetDebugData = [] (auto&, int& count, auto&, auto&) { count = -1; };
    runBlock (processor, 1.0f, 1.0f);
    EXPECT_EQ (window.debugLength, 0u);

    effect().afterGetDebugData = [] (auto& audio, int&, auto& graph, auto& console)
    {
        audio = nullptr;
        graph = nullptr;
        console = nullptr;
    };

    runBlock (processor, 1.0f, 1.0f);
    EXPECT_EQ (window.debugLength, 0u);

    // An int is no std::exception, so only a handler that catches everything stops it. The block
    // itself has succeeded, and no error is recorded.
    effect().afterGetDebugData = [] (auto&...) { throw 42; };
    runBlock (processor, 1.0f, 1.0f);
    EXPECT_EQ (processor.getError(), Library::Error::none);
}

TEST_F (ProcessorTest, ABlockThatTheMiniPluginDidNotRunHasNoDebugSignal)
{
    NotingWindow window (processor);
    runBlock (processor, 1.0f, 1.0f);

    // The last signal lay in the buffer that this gives up.
    processor.prepareToPlay (sampleRate, 4 * blockSize);
    // With bypass on, the effect supplies no new signal, so the window must get an empty span and
    // not the one from the block before.
    processor.bypass = true;

    runBlock (processor, 1.0f, 1.0f);
    EXPECT_EQ (window.debugLength, 0u);
}

TEST_F (ProcessorTest, ThePositionIsTheHostsOrElseTheDefault)
{
    struct : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override { return position; }
        // Starts out filled, so that the test can set a tempo through it. Empty stands for a host
        // that knows no position.
        juce::Optional<PositionInfo> position = PositionInfo();
    } head;

    head.position->setBpm (87.0);
    processor.setPlayHead (&head);
    runBlock (processor, 0.0f, 0.0f);
    EXPECT_EQ (processor.getLastPosInfo().bpm, 87.0);

    head.position = {};
    runBlock (processor, 0.0f, 0.0f);
    // The 87 bpm of the earlier block must not linger.
    EXPECT_EQ (processor.getLastPosInfo(), PluginAudioProcessor::PositionInfo());
}

TEST_F (ProcessorTest, TheHostSeesStableParametersAndLearnsOfEveryNewValue)
{
    const auto& parameters = processor.getParameters();
    // The count does not depend on the three controls of the effect. Generic names count from one,
    // so index 127 is number 128.
    ASSERT_EQ (parameters.size(), 128);
    EXPECT_EQ (parameters[0]->getDefaultValue(), 0.25f);
    EXPECT_EQ (parameters[127]->getName (100), "Parameter 128");
    EXPECT_EQ (processor.getParameterText (0), "0.25");

    ListeningHost host (processor);
    juce::MemoryBlock state;
    // Saved before the program changes, so that restoring it below has something to undo.
    processor.getStateInformation (state);

    processor.setCurrentProgram (1);
    EXPECT_THAT (host.values, testing::ElementsAre (Pair (0, 1.0f), Pair (1, 0.5f), Pair (2, 0.0f)));

    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    EXPECT_THAT (host.values, testing::ElementsAre (Pair (0, 0.25f), Pair (1, 0.0f), Pair (2, 0.0f)));

    installPlugin ("Louder", "louder");
    processor.loadMiniPlugin ("Louder", true);
    // The louder variant starts its gain at 1.5, which is 0.75 to the host.
    EXPECT_EQ (host.values[0], 0.75f);
    EXPECT_EQ (host.firstName, "Gain");

    // A host that asks while nothing is loaded must not be given zeros to write back later.
    control (0).value = 1.0f;
    // The value went straight into the control, past the processor, so unloading has to read the
    // controls before they go. 1.0 in a range up to 2 is 0.5 to the host.
    processor.unloadMiniPlugin();
    EXPECT_EQ (parameters[0]->getValue(), 0.5f);

    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    EXPECT_EQ (parameters[0]->getValue(), 0.25f);
}

TEST_F (ProcessorTest, TheHostIsToldOnlyOfValuesThatItDoesNotHave)
{
    // Through this range and back, a value comes out as its neighbour, which the host would take for a change.
    control (TestEffect::gain).min = 0.01f;
    auto& gain = *processor.getParameters()[TestEffect::gain];
    ListeningHost host (processor);

    // This sets the control to 0.01 + 0.001 * 1.99 = 0.01199. The parameter still has to answer
    // with the host's own number, not with one converted back.
    gain.setValue (0.001f);
    EXPECT_EQ (gain.getValue(), 0.001f);

    processor.announceValues();
    // Index 0 is missing because the host set that value itself. It has not heard of the other two
    // yet.
    EXPECT_THAT (host.values, testing::ElementsAre (Pair (1, 0.0f), Pair (2, 0.0f)));

    host.values.clear();
    processor.announceValues();
    EXPECT_THAT (host.values, testing::IsEmpty());
}

TEST_F (ProcessorTest, NoBlockAllocates)
{
    processor.prepareToPlay (44100.0, 4096);
    NotingWindow window (processor);
    playSteadySound (0.25f);

    juce::AudioBuffer<float> storage (2, 4096);
    storage.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0);

    for (const auto start : { &PluginAudioProcessor::startRecording, &PluginAudioProcessor::startImpulseCapture })
    {
        ASSERT_TRUE ((processor.*start) (home().getChildFile ("take.wav")));
        // Counting begins once the recording has started, so only the blocks and the host's calls
        // between them have to do without allocating.
        const AllocationCounter allocations;

        for (auto round = 0; round < 20; ++round)
        {
            // The lengths run from an empty block to the full 4096 that were prepared, and add up
            // to 8229 frames a round, so blocks begin at uneven places in the recording.
            for (const auto length : { 1, 0, 4096, 37, 4095 })
            {
                // Refers to the memory of storage, so that making it inside the counted loop does
                // not allocate.
                juce::AudioBuffer<float> buffer (storage.getArrayOfWritePointers(), 2, length);
                processor.getParameters()[0]->setValue (0.1f);
                processor.setCurrentProgram (0);
                processor.processBlock (buffer, midi);
            }
        }

        EXPECT_EQ (allocations.count(), 0u);
    }

    // A counter that does nothing would also give zero, so it has to notice one known allocation.
    const AllocationCounter control;
    const juce::String allocated ("The counter itself works.");
    EXPECT_GT (control.count(), 0u);
}

TEST_F (ProcessorTest, ABlockHeldInTheMiniPluginHoldsUpNothingButAnUnload)
{
    std::atomic<bool> held = false, released = false;
    effect().insteadOfProcess = [&] (auto...)
    {
        held = true;
        // Returns once the flag is no longer false, so a block that comes after the release would
        // pass straight through.
        released.wait (false);
        return 0;
    };

    auto window = std::make_unique<NotingWindow> (processor);
    playSteadySound (0.25f);
    ASSERT_TRUE (processor.startRecording (home().getChildFile ("take.wav")));

    std::jthread audio ([this] { runBlock (processor, 1.0f, 1.0f); });
    // Only from here on is the block known to be inside the effect. Calls made earlier would prove
    // nothing about waiting.
    ASSERT_TRUE (waitUntil ([&] { return held.load(); }));

    processor.setParameterNotifyingHost (0, 1.0f);
    // With false, the value is given in the control's own range: 1.0 to the host is 2.0 here.
    EXPECT_EQ (processor.getParameter (0, false), 2.0f);

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    processor.stopRecording();
    EXPECT_TRUE (processor.startImpulseCapture (home().getChildFile ("impulse.wav")));
    processor.transportSource.stop();
    playSteadySound (0.5f);
    processor.setCurrentBar (2);
    processor.getLastPosInfo();
    // Detaching a window must not wait for the held block either.
    window.reset();

    // The demo song has set the parameters of its controllers.
    processor.getStateInformation (state);

    std::atomic<bool> unloaded = false;
    std::jthread unloader (
        [&]
        {
            processor.unloadMiniPlugin();
            unloaded = true;
        });

    // While the unload waits, the host finds no mini plugin and yet loses nothing.
    EXPECT_TRUE (waitUntil ([this] { return processor.getNumPrograms() == 0; }));
    // A second block runs on this thread while the first is still held, and the input comes out
    // dry.
    EXPECT_THAT (outputFor (processor, 1.0f, 0.5f), Pair (1.0f, 0.5f));

    juce::MemoryBlock stateMeanwhile;
    processor.getStateInformation (stateMeanwhile);
    EXPECT_EQ (stateMeanwhile, state);
    EXPECT_FALSE (unloaded);

    // This has to happen before the scope ends, where the threads are joined: the unload waits for
    // the block, and the block waits for this flag.
    released = true;
    released.notify_all();
}

TEST_F (ProcessorTest, ReloadsAndWindowsComeAndGoWhileTheHostCallsFromEveryThread)
{
    // The fixed point of this test. The audio thread keeps moving parameter 0, but this one must
    // read 0.5 in each saved state and 0.5 * 2 = 1.0 after each load.
    processor.setParameter (1, 0.5f);
    playSteadySound (0.25f);

    const auto audio = repeatedly (
        [this]
        {
            processor.setParameter (0, 0.4f);
            processor.setCurrentProgram (0);
            runBlock (processor, 1.0f, 1.0f);
        });

    const auto host = repeatedly (
        [this]
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            const auto xml =
                juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
            EXPECT_EQ (xml->getDoubleAttribute ("Mode"), 0.5);

            processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            processor.getParameters()[2]->getName (10);
            // Between an unload and the next load there are no programs, so this also asks for the
            // name at -1.
            processor.getProgramName (processor.getNumPrograms() - 1);
        });

    for (auto round = 0; round < 100; ++round)
    {
        const NotingWindow window (processor);
        EXPECT_TRUE (processor.loadMiniPlugin ("MyEffect", true));
        EXPECT_EQ (processor.getParameter (1, false), 1.0f);
        processor.transportSource.setPosition (0.0);

        const int before = window.blocks;
        // Waiting for one more block makes sure that audio really runs between the load and the
        // unload of each round.
        EXPECT_TRUE (waitUntil ([&] { return window.blocks > before; }));
        processor.unloadMiniPlugin();
    }
}

TEST_F (ProcessorTest, ASongThatNamesAnotherMiniPluginStopsItWhileWindowsComeAndGo)
{
    installPlugin ("Echo");
    const auto songOf = [this] (const char* name)
    {
        processor.loadMiniPlugin (name, true);
        juce::MemoryBlock song;
        processor.getStateInformation (song);
        return song;
    };
    const auto songs = std::array { songOf ("Echo"), songOf ("MyEffect") };

    {
        const auto audio = repeatedly ([this] { runBlock (processor, 1.0f, 1.0f); });
        const auto host = repeatedly (
            [&, round = 0]() mutable
            {
                // Every other song names "Echo" and stops the running "MyEffect", which the loop
                // below keeps loading again.
                const auto& song = songs[static_cast<size_t> (round++ % 2)];
                processor.setStateInformation (song.getData(), static_cast<int> (song.getSize()));
            });

        for (auto round = 0; round < 200; ++round)
        {
            std::optional<NotingWindow> window;

            // Odd rounds load without a window, so both cases meet the host's calls.
            if (round % 2 == 0)
                window.emplace (processor);

            processor.loadMiniPlugin ("MyEffect", true);
        }
    }

    // The braces above have ended both loops, so nothing can load again after this song, which
    // names "Echo".
    processor.setStateInformation (songs[0].getData(), static_cast<int> (songs[0].getSize()));
    EXPECT_FALSE (processor.plugin->isLoaded());
}

} // namespace
} // namespace ateliq::test
