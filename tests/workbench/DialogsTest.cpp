/*
 * Opens questions and prompts over a bare component and answers them by button, by key press or
 * not at all. The callbacks add each answer to one list as text, so a test sees both what came
 * back and whether anything did.
 */
#include "workbench/Dialogs.h"

#include "support/Alerts.h"
#include "support/Pasting.h"

namespace ateliq
{
namespace
{

struct DialogsTest : testing::Test
{
    juce::Component owner;
    // Optional, so that a test can destroy the dialogs while the owner and the answers live on.
    std::optional<Dialogs> dialogs { std::in_place, owner };
    juce::StringArray answers;

    void ask()
    {
        dialogs->ask ("Title", "Really?", [this] (bool ok) { answers.add (ok ? "yes" : "no"); });
    }

    void prompt()
    {
        // An answer is the button's index followed by the typed text, such as "1Echo" for
        // "Second".
        dialogs->prompt ("Title", "Name?", { "First", "Second" },
                         [this] (int button, const juce::String& text) { answers.add (juce::String (button) + text); });
    }
};

TEST_F (DialogsTest, CallBackWithTheAnswer)
{
    for (const auto* button : { "OK", "Cancel" })
    {
        ask();
        ASSERT_TRUE (test::answerAlert (button));
    }

    for (const auto* button : { "Second", "Cancel" })
    {
        prompt();
        ASSERT_TRUE (test::answerAlert (button, "Echo"));
    }

    // Four dialogs give three answers: a cancelled question calls back with false, but a cancelled
    // prompt does not call back.
    EXPECT_EQ (answers.joinIntoString (" "), "yes no 1Echo");
}

TEST_F (DialogsTest, APromptTakesTypingAtOnceAndReturnPressesItsFirstButton)
{
    prompt();
    // The keys go to the window and on to whatever has the focus, so they would miss the field if
    // sent sooner.
    ASSERT_TRUE (test::waitUntil ([] { return test::openAlert()->getTextEditor ("text")->hasKeyboardFocus (false); }));

    auto& peer = *test::openAlert()->getPeer();
    peer.handleKeyPress ('x', 'x');
    peer.handleKeyPress (juce::KeyPress::returnKey, '\r');

    ASSERT_TRUE (test::waitUntil ([&] { return ! answers.isEmpty(); }));
    // Return stands for the first button, with index 0.
    EXPECT_EQ (answers[0], "0x");
}

TEST_F (DialogsTest, APromptTakesAPasteThatIsNotUtf8WithReplacements)
{
    prompt();
    test::expectPastesAsTheEditorShowsThem (*test::openAlert()->getTextEditor ("text"));
}

TEST_F (DialogsTest, GoWithTheirOwnerAndDoNotCallBack)
{
    prompt();
    ask();
    // One dialog is now answered but not yet reported and the other is still open, and neither may
    // call back once the dialogs are gone.
    test::openAlert()->exitModalState (1); // Answered, and the answer is still on its way.

    dialogs.reset();
    test::deliverMessages();

    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
    EXPECT_TRUE (answers.isEmpty());
}

} // namespace
} // namespace ateliq
