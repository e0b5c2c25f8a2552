#pragma once

#include "workbench/menus/PopupMenu.h"

#include <juce_gui_extra/juce_gui_extra.h>

namespace ateliq
{

/// JUCE's code editor without a gutter, with its scrollbars over the text and with our editing keys: Return keeps the
/// indentation, Tab and Shift+Tab indent a selection, and Ctrl+/ toggles line comments.
class TextArea : public juce::CodeEditorComponent, private juce::CodeDocument::Listener
{
public:
    /// The editor around the text area, which gets the first word on keys and typed text.
    struct Owner
    {
        virtual ~Owner() = default;

        /// Expected to pass on to `handleKey` whatever it has no use for.
        virtual bool keyPressed (const juce::KeyPress&) = 0;

        /// Expected to call `insert`.
        virtual void insertTextAtCaret (const juce::String&) = 0;

        virtual void paintOverText (juce::Graphics&) = 0;

        /// The text has scrolled, or the number of its lines has changed.
        virtual void visibleLinesChanged() = 0;
    };

    /// The blank strip that JUCE leaves before the first column.
    static constexpr int margin = 5;
    static constexpr int scrollbarThickness = 16;

    TextArea (Owner&, juce::CodeDocument&, juce::CodeTokeniser*);
    ~TextArea() override;

    /// Edits or moves as the key asks. False for a key that means nothing here.
    bool handleKey (const juce::KeyPress&);

    /// Replaces the selection by the text.
    void insert (const juce::String&);

    /// The spaces and tabs at the start of the line with that index.
    juce::String getIndent (int line) const;

    /// Breaks the line at the caret, and indents the new line like the old.
    void insertNewLine();

    /// Whether the first line of the selection, or else the caret's line, starts with "//".
    bool isSelectionCommented() const;
    void commentSelection();
    void uncommentSelection();

    bool keyPressed (const juce::KeyPress&) override;
    void insertTextAtCaret (const juce::String&) override;

    /// What another program has put on the clipboard comes as it was: a piece that is not UTF-8 becomes U+FFFD.
    bool pasteFromClipboard() override;
    void handleReturnKey() override;
    void editorViewportPositionChanged() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Array<juce::ScrollBar*> getScrollbars() const;
    void editSelectedLines (const std::function<void (int line, bool isLastOfSeveral)>& edit);
    void codeDocumentTextInserted (const juce::String&, int) override;
    void codeDocumentTextDeleted (int, int) override;
    void noteEdit();
    void refreshTokenCache();

    Owner& owner;
    PopupMenu contextMenu;
    int numLines = 0, editsSinceScroll = 0;
};

} // namespace ateliq
