/*
 * Runs both ends of the debug connection in one process: the fixture is the Instance under test,
 * and the test answers as its host. Each block goes out through processRemotely, which signals a
 * request, and the host replies by filling the samples and signalling back. Since the input is all
 * ones, a result of 1 means the block came through unprocessed, while 2 or 3 tells which answer
 * was used.
 */
#include "engine/debug/Instance.h"

#include <gmock/gmock.h>

#include <future>

namespace ateliq::Debug
{
namespace
{

using EventType = State::QueuedEvent::Type;

/// An instance whose debug host the test plays itself, through a mapping of its own.
struct DebugInstance : testing::Test, Instance
{
    void SetUp() override
    {
        // The block has to be created before it can be opened by name.
        ASSERT_TRUE (ours.create());
        ASSERT_TRUE (theirs.open());
        controls->add (MiniPlugin::Control::Type::knob, "Gain", 0, 1, 0.5f);
        controls->add (MiniPlugin::Control::Type::meter, "Level", 0, 1, 0);
        setDebug (&ours);
    }

    State& state() { return *theirs.getState(); }

    /// Sends a block of ones and gives the last sample that comes out.
    float process (int numSamples = 64)
    {
        const std::vector<float> ones (static_cast<size_t> (numSamples), 1.0f);
        std::vector<float> left (ones.size()), right (ones.size());
        const float* const in[] = { ones.data(), ones.data() };
        float* const out[] = { left.data(), right.data() };
        EXPECT_TRUE (processRemotely (in, out, numSamples, controls.get(), 48000).has_value());
        return right.back();
    }

    /// Does that in the background when the next request comes.
    std::future<void> onRequest (std::function<void()> work)
    {
        // The future's destructor waits for the work to finish. Callers therefore keep it in a
        // variable while they call process(), as dropping it at once would block before any
        // request is sent.
        return std::async (std::launch::async,
                           [this, work = std::move (work)]
                           {
                               ASSERT_TRUE (theirs.request.wait (60'000));
                               work();
                           });
    }

    void answerWith (float level)
    {
        auto& audio = state().currentInput();
        // Only the right channel is filled, the one that process() returns. The frame count comes
        // from shared memory and is capped to the size of the array.
        std::fill_n (audio.samples[1], std::min (audio.frameCount, State::maxFrames), level);
        // Signalled last, so the samples are in place when the other side wakes.
        theirs.reply.signal();
    }

    // The order matters, as theirs is built from the name of ours.
    SharedMemory<State> ours { platform::SharedBlock::makePrivateName ("Test") }, theirs { ours.name };
    std::unique_ptr<MiniPlugin::Parameters> controls = std::make_unique<MiniPlugin::Parameters>();
};

TEST_F (DebugInstance, LeavesABlockAtABreakpointAndTakesItsAnswerForNoOther)
{
    {
        // The host reports a stop instead of replying. The inner scope then waits for this thread
        // before the test goes on.
        const auto host = onRequest ([this] { state().set (State::stopped | State::paused); });
        EXPECT_EQ (process(), 1);
    }

    controls->controls[0].store (0.75f);
    queueControl (0, 0.75f);
    EXPECT_EQ (process(), 1);

    // Resumed, but still at work on the first block.
    state().clear (State::stopped | State::paused);
    EXPECT_EQ (process(), 1);
    // No second request may go out while the first is unanswered.
    EXPECT_FALSE (theirs.request.wait (0));

    // Outside the meter's range of 0 to 1, so it has to arrive as 1 below.
    state().parameters[1] = 7;
    answerWith (2);

    const auto host = onRequest (
        [this]
        {
            // The control change that was queued during the stop, and the block itself.
            EXPECT_EQ (state().eventCount, 2u);
            EXPECT_EQ (state().events[0].type, EventType::control);
            EXPECT_EQ (state().events[0].value, 0.75f);
            answerWith (3);
        });
    // The late answer of 2 belonged to the first block and must not turn up here.
    EXPECT_EQ (process(), 3);
    EXPECT_EQ (controls->controls[0].load(), 0.75f);
    EXPECT_EQ (controls->controls[1].load(), 1);
}

TEST_F (DebugInstance, WaitsOnceForAHostThatDoesNotAnswerAndGoesOnWhenItDoes)
{
    EXPECT_EQ (process(), 1);
    EXPECT_TRUE (state().has (State::timedOut));
    // This also uses up the signal, so the same check after the next block shows that no new
    // request was sent.
    EXPECT_TRUE (theirs.request.wait (0));

    EXPECT_EQ (process(), 1);
    EXPECT_FALSE (theirs.request.wait (0));

    // The late reply shows that the host is back, and the next block is sent to it again.
    answerWith (2);
    const auto host = onRequest ([this] { answerWith (3); });
    EXPECT_EQ (process(), 3);
    EXPECT_FALSE (state().has (State::timedOut));
}

TEST_F (DebugInstance, AFullQueueLosesNeitherTheBlockNorTheLastValue)
{
    for (int i = 0; i <= 500; ++i)
        queueControl (0, static_cast<float> (i));

    std::vector<State::QueuedEvent> events;
    const auto note = [&]
    {
        // The block is the last event of its request, and everything before it is a control
        // change.
        EXPECT_EQ (state().events[state().eventCount - 1].type, EventType::audio);
        events.insert (events.end(), state().events, state().events + state().eventCount - 1);
        answerWith (2);
    };

    // One block that is too long for the shared state goes as two.
    const auto host = onRequest (
        [&]
        {
            note();
            // The future is dropped on purpose: its destructor waits until the second request has
            // been handled, so waiting for host covers both.
            onRequest (note);
        });
    EXPECT_EQ (process (State::maxFrames + 10), 2);
    host.wait();

    // Of the 501 values queued, State::maxEvents come through over both requests, and the newest
    // must be among them.
    ASSERT_EQ (events.size(), State::maxEvents);
    EXPECT_EQ (events.back().value, 500);
}

TEST_F (DebugInstance, SurvivesAStateThatIsFullOfRubbish)
{
    const auto host = onRequest (
        [this]
        {
            // Everything in front of the flags is overwritten, but the flags themselves are kept.
            std::memset (
                static_cast<void*> (&state()), 0xff,
                static_cast<size_t> (reinterpret_cast<char*> (&state().flags) - reinterpret_cast<char*> (&state())));
            std::memset (static_cast<void*> (&state().variables), 0xff,
                         sizeof (VariablesLog) + sizeof (brumo::Graph) + sizeof (brumo::Console));
            theirs.reply.signal();
        });
    // The samples may be rubbish too, so the result is not checked.
    process();
    host.wait();

    const float* audio = nullptr;
    EXPECT_EQ (getDebugAudio (audio), (int) State::maxFrames);
    EXPECT_EQ (getDebugGraph()->series[3].count, 44101u);
    // The text has no terminator left in shared memory, yet what is handed out must end.
    EXPECT_EQ (std::strlen (getDebugConsole()->text), 16383u);
    // A float made of 0xff bytes is not a number, and the knob must keep its value.
    EXPECT_EQ (controls->controls[0].load(), 0.5f);

    const auto again = onRequest ([this] { answerWith (2); });
    EXPECT_EQ (process(), 2);
}

} // namespace
} // namespace ateliq::Debug
