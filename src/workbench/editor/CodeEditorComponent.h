#pragma once

#include "workbench/editor/TextArea.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

namespace ateliq
{

/// A code editor with a narrow gutter that a derived class can replace, and scrollbars that lie over the text.
///
/// JUCE's editor keeps its own gutter and that gutter's width to itself, so this class holds one, the `TextArea`, and
/// puts a gutter beside it. The caret, the selection and the keyboard focus are the text area's.
class CodeEditorComponent : public juce::Component, private TextArea::Owner
{
public:
    /// The strip that shows the line numbers.
    class GutterComponent : public juce::Component
    {
    public:
        explicit GutterComponent (CodeEditorComponent&);

        void paint (juce::Graphics&) override;

    protected:
        /// Draws what lies behind the number of that line, counted from 1.
        virtual void paintRow (juce::Graphics&, int /*line*/, juce::Rectangle<int> /*row*/) {}

        CodeEditorComponent& editor;
    };

    /// The document and the tokeniser must outlive the editor, which starts without line numbers.
    CodeEditorComponent (juce::CodeDocument&, juce::CodeTokeniser*);

    TextArea& getTextArea() { return textArea; }
    const TextArea& getTextArea() const { return textArea; }

    juce::CodeDocument& getDocument() const { return textArea.getDocument(); }
    juce::CodeDocument::Position getCaretPos() const { return textArea.getCaretPos(); }
    juce::Rectangle<int> getCaretScreenBounds() const;

    const juce::Font& getFont() const { return textArea.getFont(); }
    void setFont (const juce::Font&);

    int getScrollbarThickness() const { return TextArea::scrollbarThickness; }

    /// Where the text starts.
    int getGutterSize() const;

    void setLineNumbersShown (bool);

    /// Hears of a click on the number of that line, counted from 1.
    virtual void toggleBreakpoint (int /*line*/) {}

    /// Every key for the text area comes through here, and so does all the text that is typed into it.
    bool keyPressed (const juce::KeyPress&) override;
    void insertTextAtCaret (const juce::String&) override;

    void resized() override;

protected:
    /// Hides the text and the gutter, so that a derived class can show something else.
    void setTextShown (bool);

    /// Makes the gutter whenever line numbers are switched on.
    virtual std::unique_ptr<GutterComponent> createGutter();

    /// Draws over the text and under the scrollbars, in the text area's coordinates.
    void paintOverText (juce::Graphics&) override {}

private:
    void visibleLinesChanged() override;

    TextArea textArea;
    std::unique_ptr<GutterComponent> gutter;
};

} // namespace ateliq
