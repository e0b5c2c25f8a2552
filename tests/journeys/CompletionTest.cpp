#include "journeys/Journey.h"

#include <gmock/gmock.h>

namespace ateliq::test
{

TEST_F (journey, completion)
{
    const auto saveAndExpect = [this] (const juce::String& lines)
    {
        const auto source = projectFile ("src/MyEffect.k");
        const auto before = source.loadFileAsString();
        press ("ctrl+s");
        await ("the source to be saved", [&] { return source.loadFileAsString() != before; });

        const auto saved = source.loadFileAsString().replace ("        ", "").removeCharacters ("\r");
        EXPECT_THAT (saved.toStdString(), testing::HasSubstr (lines.toStdString()));
    };

    openHost();
    openEditor();

    // The project that a new user finds has `out = in * gain;` on line 11.
    click ({ 500, 600 });
    press ("ctrl+Home Down Down Down Down Down Down Down Down Down Down End Return");

    type ("graph.");
    const auto wholeList = awaitPopup();
    await ("the list to be drawn", [&] { return countPixels (wholeList, juce::Colour (0xff404040), 0) > 1000; });
    screenshot ("members");

    type ("cl");
    await ("a shorter list", [&] { return awaitPopup().getHeight() < wholeList.getHeight() / 3; });

    // The function, and then its argument list.
    press ("Tab Return");
    awaitNoPopup();
    type (";");
    saveAndExpect ("out = in * gain;\ngraph.clear();\n");

    // A choice with the mouse, after which the keys must still reach the editor.
    press ("Return");
    type ("gain.");
    const auto members = awaitPopup();
    type ("n");
    await ("one row", [&] { return awaitPopup().getHeight() < members.getHeight() / 3; });

    // JUCE ignores a click in a menu's first quarter of a second, so the button is held for longer.
    moveTo (awaitPopup().getCentre());
    xdotool ({ "mousedown", "1", "sleep", "0.3", "mouseup", "1" });

    const Area restOfTheName (111, 458, 12, 10);
    await ("the choice to be inserted", [&] { return countPixels (restOfTheName, juce::Colours::white, 130) > 0; });
    type (");");
    saveAndExpect ("gain.name();\n");

    // Someone who types fast and never looks at the popup gets what they typed.
    const juce::String lines =
        "\nout.value = in.value * 0.5f;\ngraph.setAxes(0, 1, 0, 1);\ngraph[0].add(in.value); // Done.\nStereo::signal s;";
    xdotool ({ "type", "--delay", "0", lines.replaceCharacter ('\n', '\r') });
    saveAndExpect (lines);

    // Nor does a pointer that happens to rest where the popup opens choose for them.
    moveTo ({ 300, 600 });
    press ("Return ctrl+space");
    await ("a highlighted row", [this] { return countPixels (awaitPopup(), juce::Colour (0xff264f78), 0) > 1000; });
    screenshot ("everything");
    press ("Return Escape");
    type ("// End");
    saveAndExpect ("s;\n// End");

    press ("Return ctrl+space");
    awaitPopup();
    closeHost();
}

} // namespace ateliq::test
