#include "journeys/Journey.h"

namespace ateliq::test
{

struct FrameTest : Journey
{
    void awaitSize (int width, int height)
    {
        await ("a frame around " + std::to_string (width) + " x " + std::to_string (height),
               [&] { return window() == Area (width, height) && isFramed(); });
    }

    void growAndShrink (Toolkit toolkit)
    {
        openHost (toolkit);
        awaitSize (400, 250);

        openEditor();
        awaitSize (640, 650);

        click ({ 440, 285 });
        awaitSize (640, 310);

        drag ({ 637, 307 }, { 497, 277 });
        awaitSize (500, 280);
    }
};

TEST_F (FrameTest, FollowsTheWindowInAGtkHost)
{
    growAndShrink (Toolkit::gtk);
}

TEST_F (FrameTest, FollowsTheWindowInAQtHost)
{
    growAndShrink (Toolkit::qt);
}

TEST_F (FrameTest, HandsTheKeysBackAfterAClickOnItsTitle)
{
    openHost();
    openEditor();
    replaceSource ("// ");

    // The host needs a moment to take the keys away.
    click ({ 200, -10 });
    xdotool ({ "sleep", "0.2" });

    await ("the keys to reach the editor again",
           [this]
           {
               press ("x ctrl+s");
               return projectFile ("src/MyEffect.k").loadFileAsString().contains ("x");
           });
}

} // namespace ateliq::test
