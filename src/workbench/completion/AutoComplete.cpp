/*
 * Runs the completion popup of an editor, from the request to the inserted text. `build` fetches
 * suggestions for the caret, `list` prunes them into `shown`, and `filter` makes the menu that
 * `show` opens. While it is open, `keyPressed` divides the keys between popup and editor, and
 * `follow` then narrows, replaces or closes the list. What the user has typed is measured from
 * `start`, and a menu id is an index into `shown` plus one, so both must match the menu on show.
 */
#include "workbench/completion/AutoComplete.h"

#include "toolchain/Word.h"
#include "workbench/completion/CompletionMenu.h"
#include "workbench/completion/Insertion.h"
#include "workbench/editor/Editor.h"

namespace ateliq::Code
{
namespace
{

using Position = juce::CodeDocument::Position;

bool isOneOf (const juce::KeyPress& key, std::initializer_list<int> keyCodes)
{
    return std::find (keyCodes.begin(), keyCodes.end(), key.getKeyCode()) != keyCodes.end();
}

// With the caret at 120 behind the word "get", this is 117. Without a word it is the caret's own
// position.
int startOfWordBefore (const Position& position)
{
    return position.getPosition()
           - trailingWord (position.getLineText().substring (0, position.getIndexInLine())).length();
}

// The nearest parent is asked first and the component itself not at all, as it has already
// declined the key.
bool offerToParents (juce::Component& component, const juce::KeyPress& key)
{
    for (auto* parent = component.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (parent->keyPressed (key))
            return true;

    return false;
}

} // namespace

juce::Font AutoComplete::LookAndFeel::getPopupMenuFont()
{
    return editor.getFont();
}

AutoComplete::AutoComplete (Editor& owner) : editor (owner), lookAndFeel (owner) {}

void AutoComplete::build (Context newContext)
{
    menu.dismiss();

    if (auto answer = unit.complete (editor.source, editor.project.folder, editor.getCaretPos()))
    {
        suggestions = std::move (*answer);
        targetArea = editor.getCaretScreenBounds();

        // Asked for after the first letters of a name, it goes on from those.
        start = startOfWordBefore (editor.getCaretPos());
        list (newContext, getTypedText());
    }
}

void AutoComplete::list (Context newContext, const juce::String& filterText)
{
    context = newContext;
    // `filter` reads both `shown` and `context`, so they are set before it runs.
    shown = prune (suggestions.completions, context);
    filter (filterText);
    show();
}

void AutoComplete::listArgumentsOf (const juce::String& name)
{
    // The name only filters the list. Typed text counts from the caret onwards, and the
    // suggestions of the last request are used again.
    start = editor.getCaretPos().getPosition();
    list (Context::arguments, name);
}

void AutoComplete::filter (const juce::String& filterText)
{
    menu = completionMenu (shown, filterText, suggestions.diagnostics, editor.getFont(), context);
}

void AutoComplete::show()
{
    steered = false;
    // `keyPressed` compares against this to tell whether the pointer has moved since.
    pointerWhenShown = juce::Desktop::getMousePosition();
    menu.setLookAndFeel (&lookAndFeel);
    menu.showMenuAsync (
        PopupMenu::Options().withTargetScreenArea (targetArea), [this] (int id) { choose (id); }, this);
}

void AutoComplete::choose (int id)
{
    // The menu was closed without a choice.
    if (id == 0)
        return;

    auto& document = editor.getDocument();
    const auto chosen = shown[static_cast<size_t> (id) - 1];
    const auto followsPeriod = start > 0 && Position (document, start - 1).getCharacter() == '.';
    const auto insertion = insertionFor (chosen, context, followsPeriod);

    if (! insertion)
        return;

    // Only the name typed so far is replaced: with `start` at 10 and "get" typed, that is 10 to
    // 13, or 9 to 13 if the period goes too. Arguments are inserted without replacing anything
    // typed.
    const auto typedLength = context == Context::arguments ? 0 : leadingWord (getTypedText()).length();

    // Makes the insertion an undo step apart from the typing before it.
    document.newTransaction();
    document.replaceSection (insertion->replacesPeriod ? start - 1 : start, start + typedLength, insertion->text);
    editor.getTextArea().scrollToKeepCaretOnScreen();

    if (insertion->opensArguments)
        listArgumentsOf (chosen.name);
}

// True uses the key up, false leaves it to the popup. Once the up or down key has been pressed,
// Return and Tab go to the popup as well, until another key is typed.
bool AutoComplete::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    using juce::KeyPress;

    steered = steered || isOneOf (key, { KeyPress::upKey, KeyPress::downKey });

    if (isOneOf (key,
                 { KeyPress::upKey, KeyPress::downKey, KeyPress::leftKey, KeyPress::rightKey, KeyPress::escapeKey }))
        return false;

    if (isOneOf (key, { KeyPress::returnKey, KeyPress::tabKey }))
    {
        if (steered)
            return false;

        // A row is highlighted if the popup merely opens under the pointer. That is not yet a choice among several.
        if (offersCompletionOf (getTypedText()))
            return menu.getNumItems() > 1 && juce::Desktop::getMousePosition() == pointerWhenShown;

        // The user has typed on past the popup, as in "a.set (1);", and means a new line.
        menu.dismiss();
    }

    steered = false;
    return passToEditor (key);
}

bool AutoComplete::passToEditor (const juce::KeyPress& key)
{
    const auto* windowBefore = menu.getMenuWindow();

    if (editor.keyPressed (key))
    {
        // The key may have started a new request, whose popup has no use for it.
        if (windowBefore != nullptr && menu.getMenuWindow() == windowBefore)
            follow (key);

        return true;
    }

    // Plain keys that the editor declines are left to the popup.
    if (! key.getModifiers().isCommandDown())
        return false;

    // Save and Build are the panel's keys, and the popup is modal.
    menu.dismiss();
    return offerToParents (editor, key);
}

void AutoComplete::follow (const juce::KeyPress& key)
{
    const auto caret = editor.getCaretPos();

    // The caret has left the name that the list was opened for.
    if (caret.getPosition() < start || caret.getLineNumber() != Position (editor.getDocument(), start).getLineNumber())
        return menu.dismiss();

    const auto typedText = getTypedText();
    const auto word = leadingWord (typedText);
    const auto isTypingName = context != Context::arguments && typedText == word;

    if (key.getTextCharacter() == '(')
    {
        // The bracket must directly follow the name: "set(" lists the arguments of "set", but "set
        // (" does not.
        if (context != Context::arguments && typedText == word + "(")
            listArgumentsOf (word);
    }
    else if (juce::CharacterFunctions::isLetter (key.getTextCharacter()))
    {
        if (! isTypingName)
            return menu.dismiss();

        filter (word);

        // A letter that leaves nothing to choose closes the popup.
        if (offersCompletionOf ({}))
            show();
    }
    else if (key.isKeyCode (juce::KeyPress::backspaceKey) && isTypingName)
    {
        // A shorter name can match more, so the list is filtered from `shown` again.
        filter (word);
        show();
    }
}

juce::String AutoComplete::getTypedText() const
{
    auto& document = editor.getDocument();
    return document.getTextBetween (Position (document, start), editor.getCaretPos());
}

bool AutoComplete::offersCompletionOf (const juce::String& typedText) const
{
    if (context == Context::arguments && typedText.isNotEmpty())
        return false;

    // Rows with the id 0 are no choices. Case counts, and an empty text matches every row that can
    // be chosen.
    for (PopupMenu::MenuItemIterator items (menu); items.next();)
        if (const auto id = items.getItem().itemID;
            id != 0 && juce::String (shown[static_cast<size_t> (id) - 1].name).startsWith (typedText))
            return true;

    return false;
}

} // namespace ateliq::Code
