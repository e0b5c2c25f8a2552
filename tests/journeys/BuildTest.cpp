#include "journeys/Journey.h"

#include <gmock/gmock.h>

namespace ateliq::test
{

TEST_F (journey, build)
{
    openHost();
    audio->setTone (0.8f);
    awaitPeak (0.8f);
    screenshot ("start");

    // The project that a new user finds is `out = in * gain;` on line 11, with the knob at a half.
    openEditor();
    click ({ 400, 600 });
    press ("ctrl+Home Down Down Down Down Down Down Down Down Down Down End Left");
    type (" / 2");
    build();

    EXPECT_THAT (projectFile ("src/MyEffect.k").loadFileAsString().toStdString(),
                 testing::HasSubstr ("out = in * gain / 2;"));
    awaitPeak (0.2f);
    screenshot ("built");

    drag ({ 60, 55 }, { 60, 110 });
    awaitPeak (0.4f);

    click ({ 400, 600 });
    press ("ctrl+End");
    type ("mistake");
    press ("ctrl+b");

    const Area console (10, 340, 620, 280);
    await ("the error, in red", [&] { return countPixels (console, juce::Colour (192, 0, 0), 90) > 100; });
    screenshot ("errors");
    awaitPeak (0.4f);
}

} // namespace ateliq::test
