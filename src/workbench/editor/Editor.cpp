/*
 * Ties the text of one source to the debugger, to completion and to a picture view. A stop of the
 * debugger reaches `setLocation`, which refreshes the variables, scrolls to the line and leaves
 * its tint to `paintOverText`; an empty `location.file` means that no line is marked. Changes to
 * the document only trigger an asynchronous update, in which `updatePicture` decides whether the
 * text or a decoded picture is shown. Breakpoints are kept in the document and passed on to a
 * debugger if there is one.
 */
#include "workbench/editor/Editor.h"

#include "toolchain/Background.h"
#include "toolchain/Debugger.h"
#include "workbench/Colours.h"
#include "workbench/editor/CompletionTrigger.h"
#include "workbench/editor/PictureFile.h"

namespace ateliq::Code
{
namespace
{

constexpr std::pair<int, juce::uint32> editorColours[] {
    { TextArea::backgroundColourId, 0xff1e1e1e },  { TextArea::highlightColourId, 0xff264f78 },
    { TextArea::defaultTextColourId, 0xffdcdcdc }, { TextArea::lineNumberBackgroundId, 0xff333333 },
    { TextArea::lineNumberTextId, 0xff808080 },    { juce::CaretComponent::caretColourId, 0xffffffff },
};

/// In the order of the C++ tokeniser's token types.
constexpr std::pair<const char*, juce::uint32> tokenColours[] {
    { "Error", 0xffcc0000 },
    { "Comment", 0xff57a64a },
    { "Keyword", 0xff569cd6 },
    { "Operator", 0xffb4b4b4 },
    { "Identifier", 0xffffffff },
    { "Integer", 0xffb5cea8 },
    { "Float", 0xffb5cea8 },
    { "String", 0xffd69a71 },
    { "Bracket", 0xffcccccc },
    { "Punctuation", 0xffcccccc },
    { "Preprocessor Text", 0xff9b9b9b },
};

juce::Image decodePicture (const juce::CodeDocument& document)
{
    // The first line is enough to turn other documents away, so the whole content is copied only
    // for a background.
    if (! isBackground (document.getLine (0)))
        return {};

    return decodePictureFile (decodeBackground (document.getAllContent()));
}

/// Backgrounds are drawn at half their size in pixels, or less if that is too wide.
juce::Rectangle<float> placePicture (const juce::Image& picture, int editorWidth)
{
    constexpr float margin = 5.0f;

    const auto room = std::max (0.0f, static_cast<float> (editorWidth) - margin);
    // A picture 400 pixels wide gets the scale 0.375 in an editor 155 wide, which has room for
    // 150. From a width of 205 on, it gets 0.5.
    const auto scale = std::min (0.5f, room / static_cast<float> (picture.getWidth()));

    return (picture.getBounds().toFloat() * scale).withLeft (margin).withTop (margin);
}

} // namespace

/// Line numbers that show the breakpoints, and toggle them when clicked.
class Editor::GutterComponent final : public CodeEditorComponent::GutterComponent
{
public:
    explicit GutterComponent (Editor& owner)
        : CodeEditorComponent::GutterComponent (owner),
          document (owner.source.document)
    {
    }

    void mouseDown (const juce::MouseEvent& event) override
    {
        const auto& text = editor.getTextArea();
        editor.toggleBreakpoint (text.getFirstLineOnScreen() + event.y / text.getLineHeight() + 1);
    }

private:
    void paintRow (juce::Graphics& g, int line, juce::Rectangle<int> row) override
    {
        if (document.isBreakpoint (line))
        {
            g.setColour (brumodebug);
            g.fillRoundedRectangle (row.withTrimmedLeft (2).withTrimmedRight (1).toFloat(), 2.0f);
        }
    }

    const CodeDocument& document;
};

Editor::Editor (Source& sourceToShow, Project& projectOfSource, juce::CodeTokeniser* tokeniser)
    : CodeEditorComponent (sourceToShow.document, tokeniser),
      project (projectOfSource),
      source (sourceToShow)
{
    for (const auto& [id, argb] : editorColours)
        getTextArea().setColour (id, juce::Colour (argb));

    getTextArea().setColourScheme (getColourScheme());
    setOpaque (true);
    setLookAndFeel (&lookAndFeel);
    // The variables stay hidden until `setLocation` finds the debugger stopped.
    addChildComponent (variables);

    // The listener hears only of later changes, so the content that is already there needs this
    // call.
    updatePicture();
    source.document.addListener (this);
}

Editor::~Editor()
{
    // The document belongs to the source and would go on calling a listener that no longer exists.
    source.document.removeListener (this);
    setLookAndFeel (nullptr);
}

juce::CodeEditorComponent::ColourScheme Editor::getColourScheme()
{
    juce::CodeEditorComponent::ColourScheme scheme;

    for (const auto& [name, argb] : tokenColours)
        scheme.set (name, juce::Colour (argb));

    return scheme;
}

std::unique_ptr<CodeEditorComponent::GutterComponent> Editor::createGutter()
{
    // The name means the class above here, not the base class's gutter, so `setLineNumbersShown`
    // gets the one with breakpoints.
    return std::make_unique<GutterComponent> (*this);
}

void Editor::toggleBreakpoint (int line)
{
    const auto isSet = source.document.toggleBreakpoint (line);
    repaint (getLocalBounds().withWidth (getGutterSize()));

    // Without a debugger, the document alone remembers the breakpoint.
    if (debugger == nullptr)
        return;

    if (isSet)
        debugger->addBreakpoint ({ source.file, line });
    else
        debugger->removeBreakpoint ({ source.file, line });
}

void Editor::setDebugger (Debugger* newDebugger)
{
    debugger = newDebugger;

    // A debugger that already stands in this file has its line marked at once. One that stopped
    // elsewhere, or none at all, takes the mark away.
    if (debugger != nullptr && debugger->getStopLocation().file == source.file.getFileName())
        setLocation (debugger->getStopLocation());
    else
        resetLocation();
}

void Editor::setLocation (const Location& newLocation)
{
    if (debugger != nullptr && debugger->has (Debug::State::variablesUpdated))
    {
        // The flag is cleared along with the reading, so that the next call does not load the same
        // variables again. This happens even when the location has not changed.
        debugger->getState()->clear (Debug::State::variablesUpdated);
        variables.update (debugger->getState()->variables);
    }

    variables.setVisible (debugger != nullptr && debugger->has (Debug::State::stopped));

    // A repeated location does not scroll, so the user can look elsewhere in the file meanwhile.
    if (std::exchange (location, newLocation) != newLocation)
    {
        const auto context = getTextArea().getNumLinesOnScreen() / 4;
        getTextArea().scrollToKeepLinesOnScreen (juce::Range<int>::emptyRange (location.line - 1).expanded (context));
        repaint();
    }
}

void Editor::resetLocation()
{
    variables.setVisible (false);

    if (std::exchange (location, {}).file.isNotEmpty())
        repaint();
}

bool Editor::keyPressed (const juce::KeyPress& key)
{
    if (! (key.isKeyCode (juce::KeyPress::spaceKey) && key.getModifiers().isCtrlDown()))
        return CodeEditorComponent::keyPressed (key);

    // Returning true ends the key press here, so it does not go on to the text area.
    completion.build (AutoComplete::Context::requested);
    return true;
}

void Editor::insertTextAtCaret (const juce::String& text)
{
    // The text has to be in the document first, because `isCompletable` reads the line up to the
    // caret as it is after the insertion.
    CodeEditorComponent::insertTextAtCaret (text);

    if (text.isNotEmpty() && isCompletable())
        completion.build (AutoComplete::Context::typed);
}

bool Editor::isCompletable() const
{
    const auto caret = getCaretPos();
    return expectsMember (caret.getLineText().substring (0, caret.getIndexInLine()));
}

void Editor::codeDocumentTextInserted (const juce::String&, int)
{
    // Several changes in a row, such as a deletion and an insertion that replace a text, lead to
    // one update once they are all done.
    triggerAsyncUpdate();
}

void Editor::codeDocumentTextDeleted (int, int)
{
    triggerAsyncUpdate();
}

void Editor::handleAsyncUpdate()
{
    updatePicture();
}

void Editor::updatePicture()
{
    // This call takes in all changes so far, so an update still waiting would only repeat it.
    cancelPendingUpdate();

    // Images are compared by identity, not by pixels. Two null images are equal, so editing
    // ordinary code does not repaint the whole editor from here.
    if (const auto previous = std::exchange (background, decodePicture (source.document)); previous != background)
        repaint();

    setTextShown (! isShowingPicture());
    setEnabled (! isShowingPicture());
}

void Editor::paint (juce::Graphics& g)
{
    g.fillAll (getTextArea().findColour (TextArea::backgroundColourId));

    if (isShowingPicture())
        g.drawImage (background, placePicture (background, getWidth()));
}

void Editor::paintOverText (juce::Graphics& g)
{
    if (location.file.isEmpty())
        return;

    const auto& text = getTextArea();
    const auto hasCrashed = debugger != nullptr && debugger->has (Debug::State::exception);
    const auto row = location.line - 1 - text.getFirstLineOnScreen();

    g.setColour ((hasCrashed ? juce::Colours::salmon : brumodebug).withAlpha (0.25f));
    g.fillRect (0, row * text.getLineHeight(), text.getWidth(), text.getLineHeight());
}

void Editor::resized()
{
    CodeEditorComponent::resized();

    // The variables cover the right three eighths, less the scrollbar: in an editor 800 wide they
    // start at 500.
    variables.setBounds (
        getLocalBounds().reduced (0, 4).withTrimmedRight (getScrollbarThickness()).withLeft (getWidth() * 5 / 8));
    // A gutter that is made later is added on top of its siblings, and the `resized` that follows
    // puts the variables in front again. The keyboard focus stays where it is.
    variables.toFront (false);
}

} // namespace ateliq::Code
