/*
 * Runs four plugin instances side by side and checks that the source, completion, builds and sound
 * of one never mix with another's. The fixture writes four projects and opens an instance on each.
 * The first test marks each source with its own factor and member, destroys one instance in
 * mid-build, finishes the others, then reopens the lost one and compares what each plays with its
 * factor. The second test has all four build the same project with different factors. A slot is
 * empty after a reset and has to be opened again before use.
 */
#include "stress/Instance.h"
#include "support/Menus.h"

#include <gmock/gmock.h>

#include <array>

namespace ateliq::test
{
namespace
{

struct FourInstances : testing::Test
{
    FourInstances()
    {
        for (const auto* name : projects)
            writeProject (name, 1.0f);

        for (size_t index = 0; index < instances.size(); ++index)
            open (index);
    }

    void open (size_t index)
    {
        auto& instance = instances[index].emplace();
        instance.openWindow();
        instance.chooseProject (projects[index]);
    }

    /// Gives the effect that factor, and a member that no other instance's has.
    void edit (size_t index, float factor)
    {
        // For index 1, "Mine" becomes "Second" and a member `only1` goes in before `process`.
        const auto source = sourceWithFactor (factor).replace ("Mine", projects[index]);
        instances[index]->editor().getDocument().replaceAllContent (
            source.replace ("void process", "int only" + juce::String (index) + "; void process"));
    }

    std::vector<std::string> completeInProcess (size_t index)
    {
        auto& editor = instances[index]->editor();
        const auto place = editor.getDocument().getAllContent().indexOf ("out =");

        editor.getTextArea().moveCaretTo ({ editor.getDocument(), place }, false);
        editor.insertTextAtCaret ("only");
        editor.keyPressed ({ juce::KeyPress::spaceKey, juce::ModifierKeys::ctrlModifier, ' ' });

        // The rows have to be read before Escape closes the menu.
        auto rows = rowsOfOpenMenu();
        pressInMenu (juce::KeyPress (juce::KeyPress::escapeKey));
        // Takes the four letters of "only" out again, so that the next build gets the source as
        // `edit` left it.
        editor.getDocument().deleteSection (place, place + 4);
        return rows;
    }

    static constexpr std::array projects { "First", "Second", "Third", "Fourth" };
    std::array<std::optional<Instance>, projects.size()> instances;
};

TEST_F (FourInstances, BuildCompleteAndCloseIndependently)
{
    for (auto round = 0; round < rounds (1, 8); ++round)
    {
        // Round 0 gives 1.125 to 1.5 and round 1 goes on from 1.625, so a stale build from an
        // earlier round is heard. Eighths are exact in a float, which lets the test compare with
        // EXPECT_EQ.
        const auto factorOf = [round] (size_t index)
        { return static_cast<float> (4 * round + static_cast<int> (index) + 1) / 8.0f + 1.0f; };
        const auto leaver = static_cast<size_t> (round) % instances.size();

        for (size_t index = 0; index < instances.size(); ++index)
        {
            edit (index, factorOf (index));
            // Exactly one row may match, so another instance's member in the list fails the test
            // too.
            EXPECT_THAT (completeInProcess (index),
                         testing::ElementsAre (testing::HasSubstr ("only" + std::to_string (index))));
        }

        // One is removed while it is compiling and the others are waiting for their turn.
        instances[leaver]->buildUpTo ("Compiling plugin...");

        for (size_t index = 0; index < instances.size(); ++index)
            if (index != leaver)
                instances[index]->window->codePanel.rebuild();

        instances[leaver].reset();

        for (size_t index = 0; index < instances.size(); ++index)
        {
            if (index != leaver)
            {
                ASSERT_TRUE (instances[index]->finishBuild()) << instances[index]->errors();
                EXPECT_THAT (completeInProcess (index), testing::SizeIs (1));
            }
        }

        // Its build had saved the source.
        open (leaver);
        ASSERT_TRUE (instances[leaver]->build()) << instances[leaver]->errors();

        // The reopened instance is included: the 1.0 that the fixture wrote would show that its
        // edit was lost.
        for (size_t index = 0; index < instances.size(); ++index)
            EXPECT_EQ (instances[index]->listen(), factorOf (index)) << projects[index];
    }
}

TEST_F (FourInstances, EachPlayTheirOwnBuildOfOneProject)
{
    for (size_t index = 0; index < instances.size(); ++index)
    {
        instances[index]->chooseProject ("First");
        // The factors are 2, 3, 4 and 5, so an instance that plays another's build of "First"
        // gives the wrong level.
        instances[index]->editor().getDocument().replaceAllContent (
            sourceWithFactor (static_cast<float> (index + 2)).replace ("Mine", "First"));
    }

    for (auto& instance : instances)
        instance->window->codePanel.rebuild();

    for (auto& instance : instances)
        ASSERT_TRUE (instance->finishBuild()) << instance->errors();

    instances[0].reset();

    for (size_t index = 1; index < instances.size(); ++index)
        EXPECT_EQ (instances[index]->listen(), float (index + 2));
}

} // namespace
} // namespace ateliq::test
