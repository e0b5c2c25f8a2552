#include "journeys/Journey.h"

namespace ateliq::test
{

TEST_F (journey, frame)
{
    // The frame ends where our window does, give or take the window manager's border.
    const auto awaitSize = [this] (int width, int height)
    {
        await ("a frame around " + std::to_string (width) + " x " + std::to_string (height),
               [&]
               {
                   const auto ours = screen.findPluginWindow().value_or (Area());
                   const auto frames = screen.getTopLevelWindows();

                   const auto fits = [&] (Area frame) {
                       return frame.contains (ours)
                              && frame.getBottomRight().getDistanceFrom (ours.getBottomRight()) < 9;
                   };

                   return ours.withZeroOrigin() == Area (width, height)
                          && std::any_of (frames.begin(), frames.end(), fits);
               });
    };

    openHost();
    awaitSize (400, 250);

    openEditor();
    awaitSize (640, 650);

    click ({ 440, 285 });
    awaitSize (640, 310);

    drag ({ 637, 307 }, { 497, 277 });
    awaitSize (500, 280);
    closeHost();
}

} // namespace ateliq::test
