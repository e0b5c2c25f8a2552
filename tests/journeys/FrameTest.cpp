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

        dragCorner ({ -140, -30 }, { 500, 280 });
    }

    /// Drags our corner by that much, and waits for a frame around the window at its new size.
    void dragCorner (Point by, Area size)
    {
        const auto before = window();
        const auto grip = before.getBottomRight() - Point (3, 3);

        // The host may hand the window its old size again for a moment after the frame has followed, and a drag in
        // that moment misses the corner.
        await (
            "the corner to take a drag to " + size.toString().toStdString(),
            [&]
            {
                if (window() == before)
                    drag (grip, grip + by);

                return waitUntil ([&] { return window() == size; }, std::chrono::seconds (2));
            },
            [this] { return window().toString().toStdString(); });

        awaitSize (size.getWidth(), size.getHeight());
    }

    bool showsCode() { return countPixels (window(), juce::Colour (0xff1e1e1e)) > 30000; }

    /// The host's frame around the window, with its title bar, in the screen's pixels.
    Area frame()
    {
        const auto ours = screen.findPluginWindow().value_or (Area());
        const auto frames = screen.getTopLevelWindows();
        const auto found =
            std::find_if (frames.rbegin(), frames.rend(), [&] (Area area) { return area.contains (ours); });
        return found != frames.rend() ? *found : Area();
    }

    /// As `drag`, in the screen's pixels, for what moves the window under the mouse.
    void dragOnScreen (Point from, Point to)
    {
        constexpr int steps = 8;

        xdotool ({ "mousemove", juce::String (from.x), juce::String (from.y), "mousedown", "1" });

        for (int step = 1; step <= steps; ++step)
        {
            const auto point = from + (to - from) * step / steps;
            xdotool ({ "mousemove", juce::String (point.x), juce::String (point.y) });
        }

        xdotool ({ "mouseup", "1" });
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

TEST_F (FrameTest, FollowsOurCornerThroughEveryLayoutAndBack)
{
    openHost();

    // The tabs, then the code panel below them and beside them, and back to the smallest window.
    for (const auto& [by, size, code] :
         { std::tuple (Point (300, 200), Area (640, 310), false), std::tuple (Point (300, 200), Area (940, 510), true),
           std::tuple (Point (600, 0), Area (1540, 510), true), std::tuple (Point (-900, -200), Area (640, 310), false),
           std::tuple (Point (-240, -60), Area (400, 250), false) })
    {
        dragCorner (by, size);
        await (code ? "the code panel" : "no code panel", [&, shows = code] { return showsCode() == shows; });
    }
}

TEST_F (FrameTest, TakesNoMoreRoomThanTheHostsFrameIsDraggedTo)
{
    openHost();

    // Low on the screen, where a window that grew past the drag would run off it.
    const auto screenArea = screen.getArea();
    const auto lowest = screenArea.getBottom() - 300;
    const auto title = frame().getPosition() + Point (150, 8);
    dragOnScreen (title, title.translated (0, lowest - frame().getBottom()));
    await ("the frame to move down", [&] { return frame().getBottom() >= lowest - 2; });

    // From 400 x 250 to 700 x 450, which has room for the code panel.
    const auto before = frame();
    const auto grip = before.getBottomRight() - Point (3, 3);
    const auto letGo = before.withSize (before.getWidth() + 300, before.getHeight() + 200);
    dragOnScreen (grip, grip + Point (300, 200));
    await ("the code panel in the frame",
           [this] {
               return countPixels ({ 40, 345, 580, 80 }, juce::Colour (0xff1e1e1e)) > 30000 && isFramed();
           });

    EXPECT_TRUE (letGo.contains (frame())) << "A window of " << window().toString() << " in " << frame().toString();
    EXPECT_TRUE (screenArea.contains (frame())) << frame().toString();

    dragOnScreen (frame().getBottomRight() - Point (3, 3), grip);
    awaitSize (400, 250);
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
