/*
 * Opens real popup menus and a combo box, sends them key presses, and checks which ids come back,
 * when they come back, and where the rows and their text land. The fixture's menu reports through
 * a callback that appends to one shared vector, so an empty vector means that no report has
 * arrived. Most item texts are drawn in red, which lets a test find them by colour in a picture of
 * a row.
 */
#include "workbench/menus/PopupMenu.h"

#include "support/Menus.h"
#include "support/Pixels.h"
#include "support/Screenshot.h"
#include "support/Wait.h"
#include "workbench/menus/ComboBox.h"
#include "workbench/menus/DarkMenuLookAndFeel.h"
#include "workbench/menus/RichText.h"

#include <gmock/gmock.h>

namespace ateliq
{
namespace
{

using juce::KeyPress;
using testing::ElementsAre, testing::IsEmpty;

const KeyPress up (KeyPress::upKey), down (KeyPress::downKey), right (KeyPress::rightKey), enter (KeyPress::returnKey),
    tab (KeyPress::tabKey), space (KeyPress::spaceKey, {}, ' ');

struct DarkLook : DarkMenuLookAndFeel
{
    DarkLook() : DarkMenuLookAndFeel (2) {}
    juce::Font getPopupMenuFont() override { return { 12.0f }; }
};

juce::AttributedString red (const juce::String& text)
{
    return richText (text, { 12.0f }, juce::Colours::red);
}

/// The smallest rectangle that holds the pixels that match.
juce::Rectangle<int> boundsOf (juce::Component& component, const std::function<bool (juce::Colour)>& matches)
{
    // Starts from an empty rectangle, which a union ignores, so the first match sets the bounds.
    // When nothing matches, the result stays empty, and callers take that as "not drawn".
    const auto image = test::picture (component);
    juce::Rectangle<int> bounds;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (matches (image.getPixelAt (x, y)))
                bounds = bounds.getUnion ({ x, y, 1, 1 });

    return bounds;
}

bool isRed (juce::Colour colour)
{
    // The margin of 60 keeps out white, black and grey, whose red and green are equal, and still
    // takes in the paler edge pixels of red text.
    return colour.getRed() > colour.getGreen() + 60;
}

bool isInk (juce::Colour colour)
{
    return colour.getAlpha() > 100;
}

struct PopupMenuTest : testing::Test
{
    // The menu's callback holds a pointer to this fixture, so the menu is closed and pending
    // messages are delivered while the results still exist.
    ~PopupMenuTest() override
    {
        menu.dismiss();
        test::deliverMessages();
    }

    void show (PopupMenu& menuToShow)
    {
        menuToShow.showMenuAsync ({}, [this] (int id) { results.push_back (id); });
    }

    // Needs an open menu, since the window is not checked for null. Headers and separators count
    // as rows, and once a sub-menu is open the index refers to its rows.
    juce::Component& row (int index) { return *test::openMenuWindow()->getChildComponent (index); }

    // Declared before the menu, so that it is destroyed after the menu that may point to it.
    DarkLook darkLook;
    PopupMenu menu;
    std::vector<int> results;
};

TEST_F (PopupMenuTest, KeysChooseAtOnceAndOnlyWhatIsMeant)
{
    // With one item, tab or enter chooses it without a highlight. With two, nothing is chosen
    // until an arrow key has moved, up wraps to the last item, and space does not choose. An empty
    // third entry also means that the menu must still be open.
    const struct
    {
        int items;
        std::vector<KeyPress> keys;
        std::vector<int> chosen;
    } cases[] = { { 1, { tab }, { 1 } },       { 1, { enter }, { 1 } },
                  { 2, { tab, enter }, {} },   { 2, { down, down, tab }, { 2 } },
                  { 3, { up, enter }, { 3 } }, { 2, { down, space }, {} } };

    for (const auto& [items, keys, chosen] : cases)
    {
        menu.clear();
        results.clear();

        for (int id = 1; id <= items; ++id)
            menu.addItem (id, red ("Item"));

        show (menu);

        for (const auto& key : keys)
            EXPECT_TRUE (test::pressInMenu (key));

        // No messages are delivered between the keys and this check, so the choice has to be
        // reported during the key press itself. The same check after the dismissal shows that
        // closing adds no second report.
        EXPECT_EQ (results, chosen);
        EXPECT_EQ (menu.getMenuWindow() != nullptr, chosen.empty());

        menu.dismiss();
        test::deliverMessages();
        EXPECT_EQ (results, chosen);
    }
}

TEST_F (PopupMenuTest, LettersAreSwallowedAndADisabledItemIsNotChosen)
{
    menu.addItem (1, "Export", false);
    show (menu);

    EXPECT_TRUE (test::pressInMenu (KeyPress ('a', {}, 'a')));
    EXPECT_FALSE (test::pressInMenu (KeyPress ('1', {}, '1')));
    EXPECT_TRUE (test::pressInMenu (enter));
    EXPECT_THAT (results, IsEmpty());

    test::pressInMenu (KeyPress (KeyPress::escapeKey));
    // Unlike a choice by key, the 0 for escape arrives later through the message loop, hence the
    // wait.
    ASSERT_TRUE (test::waitUntil ([&] { return ! results.empty(); }));
    EXPECT_THAT (results, ElementsAre (0));
}

TEST_F (PopupMenuTest, SubMenusKeepTheirRichTextAndTheKeys)
{
    PopupMenu latch;
    latch.addItem (256, red ("Off"), true, true);
    latch.addItem (257, red ("Output"));

    menu.addSectionHeader ("OSCILLOSCOPE");
    menu.addSubMenu (red ("Empty"), {});
    menu.addSubMenu (red ("Latch"), latch);
    menu.addSeparator();
    menu.addItem (515, red ("Normalise"), "scope", true, true);
    menu.setLookAndFeel (&darkLook);
    show (menu);

    EXPECT_EQ (row (0).getHeight(), 19);
    EXPECT_EQ (row (2).getHeight(), 13);
    EXPECT_EQ (row (3).getHeight(), 10);

    // One step down passes the header and the empty sub-menu and lands on "Latch".
    test::pressInMenu (down);
    test::saveScreenshot (*menu.getMenuWindow(), "menu-dark", 3.0f);
    test::pressInMenu (right);
    ASSERT_NE (test::openMenuWindow(), menu.getMenuWindow());
    EXPECT_FALSE (boundsOf (row (1), isRed).isEmpty());

    // The sub-menu opens with "Off" highlighted, so one step reaches "Output", 257.
    test::pressInMenu (down);
    test::pressInMenu (tab);
    EXPECT_THAT (results, ElementsAre (257));
}

TEST_F (PopupMenuTest, TopInsetLowersTheDrawingWithinTheRow)
{
    menu.addItem (1, red ("Open"));
    show (menu);
    const auto rowBounds = row (0).getBounds();
    const auto textBounds = boundsOf (row (0), isRed);
    ASSERT_FALSE (textBounds.isEmpty());

    menu.setTopInset (2);
    // A copy takes the inset along but not the open window. Both menus are then open, and the rows
    // measured below are those of the copy.
    auto copy = menu;
    EXPECT_EQ (copy.getMenuWindow(), nullptr);
    show (copy);

    EXPECT_EQ (row (0).getBounds(), rowBounds);
    EXPECT_EQ (boundsOf (row (0), isRed).getY(), textBounds.getY() + 2);
}

TEST_F (PopupMenuTest, GoesWithItsOwnerWithoutCallingBackAndLeavesOtherMenusOpen)
{
    menu.addItem (1, "Other");
    show (menu);

    {
        // Declared before the menu that uses it, so it outlives that menu at the end of the block.
        DarkLook look;
        PopupMenu owned;
        owned.addSubMenu ("Sub-menu", menu);
        owned.setLookAndFeel (&look);
        show (owned);
        test::pressInMenu (down);
        test::pressInMenu (right);
    }

    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 1);
    EXPECT_EQ (test::openMenuWindow(), menu.getMenuWindow());

    // Closed as by a click, its report is still on the way when the owner dismisses it.
    menu.getMenuWindow()->exitModalState (1);
    menu.dismiss();

    ASSERT_TRUE (test::waitUntil ([] { return juce::ComponentPeer::getNumPeers() == 0; }));
    EXPECT_THAT (results, IsEmpty());
}

TEST_F (PopupMenuTest, ComboBoxListsAnnotationsAndSelectsByThePlainText)
{
    juce::LookAndFeel_V3 look;
    ComboBox box;
    box.setLookAndFeel (&look);
    box.setBounds (100, 100, 200, 20);
    box.addSectionHeading ("Optimisation");
    box.addItem ("None", 1);
    box.addItem ("Fast", "-O2", 4);
    // Neither an empty caption nor the id 0 gets a row, which is why three rows are expected from
    // five additions.
    box.addItem ("", "no caption", 5);
    box.addItem ("No id", "-O3", 0);
    box.setSelectedId (1, juce::dontSendNotification);
    EXPECT_THAT (test::rowsOf (*box.getRootMenu()), ElementsAre ("Optimisation", "None", "Fast"));

    box.showPopup();
    test::saveScreenshot (*test::openMenuWindow(), "menu-combo-box", 2.0f);
    EXPECT_GT (boundsOf (row (2), isInk).getRight(), row (2).getWidth() - 8);

    // The highlight starts at the selected "None", so one step reaches "Fast".
    test::pressInMenu (down);
    test::pressInMenu (tab);
    EXPECT_EQ (box.getText(), "Fast");
    box.setLookAndFeel (nullptr);
}

} // namespace
} // namespace ateliq
