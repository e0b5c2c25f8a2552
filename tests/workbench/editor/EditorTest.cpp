/*
 * Drives the code editor with keys and mouse presses and checks the text, the caret and the
 * painted pixels. Texts are written with marks for the caret and the other end of the selection;
 * setText() turns the marks into a selection and getText() puts them back, so a case reads as
 * before and after. The layout tests rely on the editor's size of 400 by 120, which the fixture
 * sets. The document belongs to the project, so changes to it reach the editor from outside, as
 * they do when a picture is loaded. The last tests need no editor's keys: they cover the tokeniser
 * and the rule for when to suggest members.
 */
#include "workbench/editor/Editor.h"

#include "platform/Utf8.h"
#include "support/Malformed.h"
#include "support/Menus.h"
#include "support/Mouse.h"
#include "support/Pasting.h"
#include "support/Pixels.h"
#include "support/Screenshot.h"
#include "support/Wait.h"
#include "toolchain/Background.h"
#include "workbench/Colours.h"
#include "workbench/editor/BrumoCodeTokeniser.h"
#include "workbench/editor/CompletionTrigger.h"

namespace ateliq::Code
{
namespace
{

using Keys = juce::ModifierKeys;

const juce::KeyPress returnKey { juce::KeyPress::returnKey };
const juce::KeyPress tab { juce::KeyPress::tabKey, 0, '\t' };
const juce::KeyPress shiftTab { juce::KeyPress::tabKey, Keys::shiftModifier, 0 };
const juce::KeyPress commentKey { '/', Keys::commandModifier, 0 };
const juce::Colour editorBackground { 0xff1e1e1e };

struct EditorTest : testing::Test
{
    EditorTest()
    {
        editor.setSize (400, 120);
        editor.setVisible (true);
    }

    /// The caret is "|", and the other end of a selection "^".
    void setText (const juce::String& marked)
    {
        // Each index is taken with the other mark removed, so that both count in the text as it is
        // loaded.
        const auto caret = marked.removeCharacters ("^").indexOfChar ('|');
        const auto anchor = marked.removeCharacters ("|").indexOfChar ('^');

        document.loadText (marked.removeCharacters ("|^"), true);
        // Without an anchor, both ends are the caret and the selection is empty. The caret's end
        // comes second, which lets a selection run backwards.
        text.selectRegion ({ document, anchor < 0 ? caret : anchor }, { document, caret });
    }

    juce::String getText() const
    {
        const auto caret = text.getCaretPosition();
        const auto selection = text.getHighlightedRegion();
        const auto all = document.getAllContent();

        if (selection.isEmpty())
            return all.replaceSection (caret, 0, "|");

        // The end's mark goes in first, because inserting at the start would shift the end by one.
        return all.replaceSection (selection.getEnd(), 0, caret == selection.getEnd() ? "|" : "^")
            .replaceSection (selection.getStart(), 0, caret == selection.getEnd() ? "^" : "|");
    }

    juce::Image paint (const juce::String& name)
    {
        // What the test has just changed may reach the editor by message, so the messages come
        // before the picture.
        test::deliverMessages();
        return test::saveScreenshot (editor, name);
    }

    Project project { IPlugin::Type::effect };
    CodeDocument& document = project.sources[2].document;
    BrumoCodeTokeniser tokeniser;
    Editor editor { project.sources[2], project, &tokeniser };
    TextArea& text = editor.getTextArea();
};

TEST_F (EditorTest, EditingKeys)
{
    // Return copies the indentation of the whole line, even with the caret in the middle of it,
    // and that of the first line when it replaces a selection. Tab fills up to the next multiple
    // of 4: after one character it adds 3 spaces. Shift-tab removes what indentation there is, up
    // to 4, and does nothing without a selection. Commenting puts the slashes at the very start of
    // a line, but takes them away after indentation too. In the last case, the slashes that follow
    // code stay.
    const std::tuple<const char*, juce::KeyPress, const char*> cases[] {
        { "\t a|b", returnKey, "\t a\n\t |b" },
        { "  |  a", returnKey, "  \n    |  a" },
        { "  ^a\n\t\tb|c", returnKey, "  \n  |c" },
        { "a|b", tab, "a   |b" },
        { "    a|b", shiftTab, "    a|b" },
        { "a^a\nb|b", tab, "    a^a\n    b|b" },
        { "    a^a\n  b|b", shiftTab, "a^a\nb|b" },
        { "  a|", commentKey, "//  a|" },
        { "  //a|", commentKey, "  a|" },
        { " |\nb", commentKey, "// |\nb" },
        { "a^a\n\n//b\n|\nc", commentKey, "//a^a\n//\n////b\n|\nc" },
        { "a|a\n^b", commentKey, "//a|a\n//^b" },
        { " //a^a\nb // c\n//d|", commentKey, " a^a\nb // c\nd|" },
    };

    for (const auto& [before, key, after] : cases)
    {
        setText (before);
        EXPECT_TRUE (text.keyPressed (key));
        EXPECT_EQ (getText(), after) << key.getTextDescription() << " in " << before;
    }
}

TEST_F (EditorTest, CommentingIsOneUndoStepOfItsOwn)
{
    setText ("|\nb");
    text.keyPressed ({ 'a', 0, 'a' });
    text.selectAll();
    text.keyPressed (commentKey);
    text.undo();

    // A single undo takes the slashes off both lines and keeps the typed letter, so commenting has
    // not been merged with the typing before it.
    EXPECT_EQ (document.getAllContent(), "a\nb");
}

TEST_F (EditorTest, APasteThatIsNotUtf8ComesInWithReplacements)
{
    for (const auto& form : test::malformedForms)
    {
        SCOPED_TRACE (platform::escaped (form.bytes));
        test::copyBytesToClipboard ("    " + form.bytes + test::longTail);
        setText ("|");
        text.keyPressed ({ 'v', Keys::commandModifier, 0 });
        // Commenting afterwards shows that editing carries on normally on the pasted line.
        text.keyPressed (commentKey);

        EXPECT_EQ (test::shown (document.getAllContent()), "//    " + form.text + test::longTail);
    }
}

TEST_F (EditorTest, TextStartsAfterTheGutterAndRunsUnderTheScrollbars)
{
    // 200 columns and 100 lines overflow both ways, so both scrollbars are showing.
    const auto line = juce::String::repeatedString ("#", 200) + "\n";
    setText ("|" + juce::String::repeatedString (line, 100));

    EXPECT_EQ (editor.getLocalArea (nullptr, editor.getCaretScreenBounds()).getTopLeft(), juce::Point (25, 0));
    EXPECT_EQ (editor.getComponentAt (0, 0)->getWidth(), 23);
    // The full height of 120 and the full width beside the gutter, 400 - 25 = 375, count as text
    // area: nothing is taken off for the scrollbars.
    EXPECT_EQ (text.getNumLinesOnScreen(), 120 / text.getLineHeight());
    EXPECT_EQ (text.getNumColumnsOnScreen(), (int) (375 / text.getCharWidth()));

    test::pressAt (editor, { 25 + juce::roundToInt (10 * text.getCharWidth()), 2 * text.getLineHeight() });
    // A line has 201 characters with its line break, so column 10 of the third line is position 2
    // * 201 + 10 = 412.
    EXPECT_EQ (text.getCaretPosition(), 2 * line.length() + 10);

    const auto picture = paint ("editor-scrollbars");

    // These strips lie in the 16 pixels along the right and the bottom edge, which the scrollbars
    // cover.
    for (const auto strip : { juce::Rectangle (384, 60, 16, 20), juce::Rectangle (300, 104, 20, 16) })
    {
        EXPECT_NE (dynamic_cast<juce::ScrollBar*> (editor.getComponentAt (strip.getCentre())), nullptr);
        EXPECT_FALSE (test::findPixels (picture.getClippedImage (strip), juce::Colours::grey, 40).empty());
    }
}

TEST_F (EditorTest, TheGutterTogglesTheBreakpointOfTheLineThatItShows)
{
    setText ("|" + juce::String::repeatedString ("x\n", 21));
    text.scrollToLine (20);
    const juce::Point secondRow (4, text.getLineHeight() * 3 / 2);

    test::pressAt (editor, secondRow);
    // This is below the last line, so it must not set a breakpoint.
    test::pressAt (editor, { 4, 110 });
    EXPECT_TRUE (document.isBreakpoint (22));
    EXPECT_EQ (document.getBreakpoints (nullptr), 1);
    EXPECT_EQ (paint ("editor-breakpoint").getPixelAt (secondRow.x, secondRow.y), brumodebug);

    test::pressAt (editor, secondRow);
    EXPECT_FALSE (document.isBreakpoint (22));
}

TEST_F (EditorTest, TheStopLineIsMarkedAndBroughtIntoView)
{
    setText ("|" + juce::String::repeatedString ("x\n", 100));
    editor.setLocation ({ "MyEffect.k", 50, 1 });

    const auto y = text.getCharacterBounds ({ document, 49, 0 }).getCentreY();
    const auto picture = paint ("editor-stop-line");
    // The sample at 200 is well to the right of the single letter, so only the line's background
    // is measured; the row above it must stay plain.
    EXPECT_GT (picture.getPixelAt (200, y).getRed(), editorBackground.getRed());
    EXPECT_EQ (picture.getPixelAt (200, y - text.getLineHeight()), editorBackground);

    editor.resetLocation();
    EXPECT_EQ (paint ("editor-no-stop-line").getPixelAt (200, y), editorBackground);
}

TEST_F (EditorTest, ABackgroundIsShownAsItsPictureForAsLongAsItIsOne)
{
    // Whether there is red at (x, y), for a picture of that size.
    const std::tuple<int, int, int, int, bool> cases[] {
        { 200, 100, 6, 6, true },       { 200, 100, 3, 6, false },    { 200, 100, 98, 48, true },
        { 200, 100, 102, 48, false },   { 1580, 400, 393, 98, true }, { 1580, 400, 397, 98, false },
        { 1580, 400, 393, 102, false },
    };

    for (const auto& [width, height, x, y, isRed] : cases)
    {
        juce::Image red (juce::Image::RGB, width, height, false);
        red.clear (red.getBounds(), juce::Colours::red);

        juce::MemoryOutputStream png;
        juce::PNGImageFormat().writeImageToStream (red, png);
        document.loadText (encodeBackground (png.getMemoryBlock()), true);

        EXPECT_EQ (paint ("editor-picture").getPixelAt (x, y) == juce::Colours::red, isRed) << width << ' ' << x;
        EXPECT_FALSE (editor.isEnabled());
    }

    document.loadText (encodeBackground ({ "no picture", 10 }), true);
    test::deliverMessages();
    EXPECT_TRUE (editor.isEnabled() && text.isVisible());
    EXPECT_EQ (text.getBounds().getRight(), 400);
}

TEST_F (EditorTest, TheContextMenuGoesWithTheEditor)
{
    auto shortLived = std::make_unique<Editor> (project.sources[0], project, &tokeniser);
    shortLived->setSize (400, 120);
    shortLived->setVisible (true);
    shortLived->addToDesktop (0);

    test::pressAt (*shortLived, { 40, 5 }, Keys::rightButtonModifier);
    EXPECT_THAT (test::rowsOfOpenMenu(), testing::Contains ("Paste"));

    shortLived.reset();
    EXPECT_EQ (test::openMenuWindow(), nullptr);
}

TEST_F (EditorTest, TheDialectsWordsAreKeywords)
{
    document.loadText (juce::String::fromUTF8 ("signal\n  event float signals Signal x ééééééééééééééééé"), true);
    std::vector<bool> keywords;

    for (juce::CodeDocument::Iterator source (document); ! source.isEOF();)
        keywords.push_back (tokeniser.readNextToken (source) == BrumoCodeTokeniser::tokenType_keyword);

    keywords.resize (7);
    EXPECT_THAT (keywords, testing::ElementsAre (true, true, true, false, false, false, false));
}

TEST (CompletionTrigger, FollowsMemberAccessButNotNumbers)
{
    for (const auto* text : { "x.", " gain_2.", "this->", "std::", "::", "a[0].", "f().", "a[0]->", "f()->", "1 + x." })
        EXPECT_TRUE (expectsMember (text)) << text;

    for (const auto* text : { "", ".", "3.", "x = 30.", "3->", "2x.", "f(", "case a:", "a >", "x .", "->", "x.y" })
        EXPECT_FALSE (expectsMember (text)) << text;
}

} // namespace
} // namespace ateliq::Code
