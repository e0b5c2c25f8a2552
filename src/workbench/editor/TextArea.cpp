/*
 * Adapts JUCE's code editor to an owner that sees keys and typed text first. `keyPressed` and
 * `insertTextAtCaret` only pass on to the owner, which comes back through `handleKey` and
 * `insert`; these call JUCE's versions by name, as the overrides would lead to the owner again.
 * The area also listens to its document, which may change from elsewhere, and tells the owner when
 * lines are added, removed or scrolled.
 */
#include "workbench/editor/TextArea.h"

#include "workbench/IncomingText.h"

namespace ateliq
{
namespace
{

using Position = juce::CodeDocument::Position;

constexpr auto commentMark = "//";
// Must stay the length of `commentMark`, since uncommenting deletes this many characters.
constexpr int commentMarkLength = 2;

int countLeadingWhitespace (const juce::String& line)
{
    // Line ends count as well, so for a blank line the result is the length of the whole line,
    // which `commentSelection` uses to recognise one.
    return line.initialSectionContainingOnly (" \t\n\v\f\r").length();
}

bool isCommented (const juce::String& line)
{
    return line.substring (countLeadingWhitespace (line)).startsWith (commentMark);
}

bool isTabKey (const juce::KeyPress& key)
{
    // X11 gives Shift+Tab no character.
    return key.isKeyCode (juce::KeyPress::tabKey) || key.getTextCharacter() == '\t';
}

// Any further modifier rules the key out, such as Alt in Ctrl+Alt+/.
bool isCommentKey (const juce::KeyPress& key)
{
    // Many keyboards need Shift for the slash. Where it is not needed, Shift makes the key another character.
    return key.isKeyCode ('/')
           && key.getModifiers().withoutFlags (juce::ModifierKeys::shiftModifier)
                  == juce::ModifierKeys (juce::ModifierKeys::commandModifier);
}

} // namespace

TextArea::TextArea (Owner& ownerToUse, juce::CodeDocument& documentToEdit, juce::CodeTokeniser* tokeniser)
    : juce::CodeEditorComponent (documentToEdit, tokeniser),
      owner (ownerToUse),
      numLines (documentToEdit.getNumLines())
{
    setLineNumbersShown (false);
    // JUCE then reserves no room for the bars. `resized` gives them their real size.
    setScrollbarThickness (0);

    for (auto* bar : getScrollbars())
    {
        bar->setColour (juce::ScrollBar::thumbColourId, juce::Colour (0x80808080));
        bar->setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
        bar->setColour (juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
        bar->setOpaque (false);
    }

    getDocument().addListener (this);
}

TextArea::~TextArea()
{
    getDocument().removeListener (this);
}

bool TextArea::keyPressed (const juce::KeyPress& key)
{
    return owner.keyPressed (key);
}

bool TextArea::handleKey (const juce::KeyPress& key)
{
    // Comes before the key is handled, so that its edit already profits.
    refreshTokenCache();

    if (isReadOnly() || ! (isTabKey (key) || isCommentKey (key)))
        return juce::CodeEditorComponent::keyPressed (key);

    // Asked first, because Shift may be down for the slash and must not be taken for unindenting.
    if (isCommentKey (key))
        isSelectionCommented() ? uncommentSelection() : commentSelection();
    else if (isHighlightActive())
        key.getModifiers().isShiftDown() ? unindentSelection() : indentSelection();
    else if (! key.getModifiers().isShiftDown())
        handleTabKey();

    // Shift+Tab without a selection changes nothing but still counts as used; otherwise JUCE would
    // move the keyboard focus.
    return true;
}

void TextArea::refreshTokenCache()
{
    // JUCE's editor remembers places from which it can start tokenising. It forgets two of them with each edit and
    // finds new ones only when it scrolls, so far down a long source each key would be slower than the last.
    constexpr int mostEdits = 20;

    // At the top there is no line to scroll up to, and the step back down would shift the view.
    // The scrolling itself resets the count, through `editorViewportPositionChanged`.
    if (editsSinceScroll > mostEdits && getFirstLineOnScreen() > 0)
    {
        scrollBy (-1);
        scrollBy (1);
    }
}

void TextArea::insertTextAtCaret (const juce::String& text)
{
    owner.insertTextAtCaret (text);
}

void TextArea::insert (const juce::String& text)
{
    juce::CodeEditorComponent::insertTextAtCaret (text);
}

bool TextArea::pasteFromClipboard()
{
    // The two transactions make the paste one step for undo. It goes straight to `insert`, so the
    // owner does not take it for typing.
    const auto pasted = juce::SystemClipboard::getTextFromClipboard();
    getDocument().newTransaction();

    if (pasted.isNotEmpty())
        insert (incomingText (pasted));

    getDocument().newTransaction();
    return true;
}

juce::String TextArea::getIndent (int line) const
{
    return getDocument().getLine (line).initialSectionContainingOnly (" \t");
}

void TextArea::handleReturnKey()
{
    insertNewLine();
}

void TextArea::insertNewLine()
{
    // The selection goes first, because that may change the indentation.
    insert ({});
    // This part does go through the owner. In a line indented by 4 spaces it inserts the line
    // break and 4 spaces, wherever in the line the caret is.
    insertTextAtCaret (getDocument().getNewLineCharacters() + getIndent (getCaretPos().getLineNumber()));
}

bool TextArea::isSelectionCommented() const
{
    // The first line decides for all. If it has no mark, lines that do have one get a second, so
    // "//a" becomes "////a", and uncommenting restores them.
    return isCommented ((isHighlightActive() ? getSelectionStart() : getCaretPos()).getLineText());
}

void TextArea::commentSelection()
{
    editSelectedLines (
        [this] (int line, bool isLastOfSeveral)
        {
            const auto text = getDocument().getLine (line);

            // A selection of whole lines often ends on the line after them, which gets no mark if
            // it is blank. Blank lines further up do get one.
            if (! isLastOfSeveral || countLeadingWhitespace (text) < text.length())
                getDocument().insertText (Position (getDocument(), line, 0), commentMark);
        });
}

void TextArea::uncommentSelection()
{
    editSelectedLines (
        [this] (int line, bool)
        {
            if (const auto text = getDocument().getLine (line); isCommented (text))
            {
                // Only the mark goes, not a space after it, so that uncommenting exactly undoes
                // `commentSelection`.
                const Position mark (getDocument(), line, countLeadingWhitespace (text));
                getDocument().deleteSection (mark, mark.movedBy (commentMarkLength));
            }
        });
}

void TextArea::editSelectedLines (const std::function<void (int, bool)>& edit)
{
    if (isReadOnly())
        return;

    // Maintained positions move along with the edits. The anchor is the end of the selection
    // opposite the caret, so the last line here can restore the selection in its old direction.
    auto caret = getCaretPos();
    auto anchor = ! isHighlightActive()          ? caret
                  : caret == getSelectionStart() ? getSelectionEnd()
                                                 : getSelectionStart();
    caret.setPositionMaintained (true);
    anchor.setPositionMaintained (true);

    const auto lines = juce::Range<int>::between (anchor.getLineNumber(), caret.getLineNumber());

    getDocument().newTransaction();

    for (auto line = lines.getStart(); line <= lines.getEnd(); ++line)
        edit (line, line == lines.getEnd() && ! lines.isEmpty());

    getDocument().newTransaction();
    selectRegion (anchor, caret);
}

void TextArea::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isPopupMenu())
        return juce::CodeEditorComponent::mouseDown (event);

    // JUCE's own context menu would stay open after the host has closed our window.
    if (! isHighlightActive())
        mouseDoubleClick (event);

    getDocument().newTransaction();
    // The menu is a member that is used again, so the items of the last time have to go.
    contextMenu.clear();
    addPopupMenuItems (contextMenu, &event);

    contextMenu.showMenuAsync (PopupMenu::Options().withTargetComponent (this).withMousePosition(),
                               [this] (int id) { performPopupMenuAction (id); });
}

void TextArea::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // With Ctrl the wheel zooms, which is up to whoever holds the editors.
    if (event.mods.isCtrlDown())
        juce::Component::mouseWheelMove (event, wheel); // NOLINT(bugprone-parent-virtual-call): ours would scroll.
    else
        juce::CodeEditorComponent::mouseWheelMove (event, wheel);
}

void TextArea::paint (juce::Graphics& g)
{
    // The owner paints after the text. The scrollbars are child components and so still come out
    // on top of both.
    juce::CodeEditorComponent::paint (g);
    owner.paintOverText (g);
}

void TextArea::resized()
{
    // Has to come first, because JUCE lays out the bars too and would undo the bounds set below.
    juce::CodeEditorComponent::resized();

    // JUCE's editor stops drawing where its scrollbars' bounds begin. So those stay just outside, and a transform
    // moves the bars back over the text.
    for (auto* bar : getScrollbars())
    {
        const auto inwards = static_cast<float> (-scrollbarThickness);

        if (bar->isVertical())
        {
            // In an area 300 wide the bar's bounds start at 300, and the transform shows it from
            // 284 to 300.
            bar->setBounds (getWidth(), 0, scrollbarThickness, getHeight());
            bar->setTransform (juce::AffineTransform::translation (inwards, 0.0f));
        }
        else
        {
            bar->setBounds (margin, getHeight(), getWidth() - margin, scrollbarThickness);
            bar->setTransform (juce::AffineTransform::translation (0.0f, inwards));
        }
    }
}

juce::Array<juce::ScrollBar*> TextArea::getScrollbars() const
{
    // JUCE's editor keeps its bars private, so they are found among its children by type.
    juce::Array<juce::ScrollBar*> bars;

    for (auto* child : getChildren())
        if (auto* bar = dynamic_cast<juce::ScrollBar*> (child))
            bars.add (bar);

    return bars;
}

void TextArea::editorViewportPositionChanged()
{
    editsSinceScroll = 0;
    owner.visibleLinesChanged();
}

void TextArea::codeDocumentTextInserted (const juce::String&, int)
{
    noteEdit();
}

void TextArea::codeDocumentTextDeleted (int, int)
{
    noteEdit();
}

void TextArea::noteEdit()
{
    ++editsSinceScroll;

    // Stores the new count and compares the old one with it, so an edit within a line tells the
    // owner nothing.
    if (std::exchange (numLines, getDocument().getNumLines()) != getDocument().getNumLines())
        owner.visibleLinesChanged();
}

} // namespace ateliq
