/*
 * Sets a `TextArea` and an optional gutter side by side and passes calls between them. Keys and
 * typed text arrive in virtual methods and go on to the text area, so a derived class can step in
 * first. In return, `visibleLinesChanged` repaints the gutter, which asks the text area for its
 * first line and line height each time it paints. A null `gutter` is what records that line
 * numbers are off.
 */
#include "workbench/editor/CodeEditorComponent.h"

namespace ateliq
{
namespace
{

constexpr int gutterSizeWithNumbers = 25;
constexpr int gutterGap = 2; ///< Between the numbers and the gutter's edge, and between that and the text.

} // namespace

CodeEditorComponent::GutterComponent::GutterComponent (CodeEditorComponent& owner) : editor (owner) {}

void CodeEditorComponent::GutterComponent::paint (juce::Graphics& g)
{
    constexpr float largestFont = 13.0f, narrowestDigits = 0.2f;

    const auto& text = editor.getTextArea();
    g.fillAll (text.findColour (TextArea::backgroundColourId)
                   .overlaidWith (text.findColour (TextArea::lineNumberBackgroundId)));

    const auto lineHeight = text.getLineHeight(), firstLine = text.getFirstLineOnScreen();
    const auto font = text.getFont().withHeight (std::min (largestFont, 0.8f * static_cast<float> (lineHeight)));
    const auto clip = g.getClipBounds();

    // An empty document has no lines, but the caret stands on line 1 all the same.
    const auto numLines = std::max (1, text.getDocument().getNumLines());
    const auto endRow = std::min (clip.getBottom() / lineHeight + 1, numLines - firstLine);

    // The numbers are collected and drawn after the loop, so that they lie over what `paintRow`
    // draws and do not depend on the colour it sets.
    juce::GlyphArrangement numbers;

    for (auto row = std::max (0, clip.getY() / lineHeight); row < endRow; ++row)
    {
        const auto line = firstLine + row + 1;

        paintRow (g, line, { 0, row * lineHeight, getWidth(), lineHeight });
        numbers.addFittedText (font, juce::String (line), 0.0f, static_cast<float> (row * lineHeight),
                               static_cast<float> (getWidth() - gutterGap), static_cast<float> (lineHeight),
                               juce::Justification::centredRight, 1, narrowestDigits);
    }

    g.setColour (text.findColour (TextArea::lineNumberTextId));
    numbers.draw (g);
}

CodeEditorComponent::CodeEditorComponent (juce::CodeDocument& document, juce::CodeTokeniser* tokeniser)
    : textArea (*this, document, tokeniser)
{
    // Line numbers cannot be switched on here, because a virtual call from this constructor would
    // not reach a derived class's `createGutter`.
    addAndMakeVisible (textArea);
}

juce::Rectangle<int> CodeEditorComponent::getCaretScreenBounds() const
{
    constexpr int caretWidth = 2;
    return textArea.localAreaToGlobal (textArea.getCharacterBounds (getCaretPos()).withWidth (caretWidth));
}

void CodeEditorComponent::setFont (const juce::Font& font)
{
    textArea.setFont (font);
    repaint();
}

int CodeEditorComponent::getGutterSize() const
{
    return gutter != nullptr ? gutterSizeWithNumbers : TextArea::margin;
}

void CodeEditorComponent::setLineNumbersShown (bool shouldBeShown)
{
    if (shouldBeShown == (gutter != nullptr))
        return;

    gutter = shouldBeShown ? createGutter() : nullptr;
    // Adding null does nothing, and a gutter that was just deleted has already left its parent.
    addAndMakeVisible (gutter.get());
    resized();
}

void CodeEditorComponent::setTextShown (bool shouldBeShown)
{
    // The visibility has to change first, because `setLineNumbersShown` can call `resized`, which
    // reads it.
    textArea.setVisible (shouldBeShown);
    setLineNumbersShown (shouldBeShown);
}

std::unique_ptr<CodeEditorComponent::GutterComponent> CodeEditorComponent::createGutter()
{
    return std::make_unique<GutterComponent> (*this);
}

bool CodeEditorComponent::keyPressed (const juce::KeyPress& key)
{
    return textArea.handleKey (key);
}

void CodeEditorComponent::insertTextAtCaret (const juce::String& text)
{
    textArea.insert (text);
}

void CodeEditorComponent::resized()
{
    // Hidden text gets no room, which spares laying it out.
    const auto area = textArea.isVisible() ? getLocalBounds() : juce::Rectangle<int>();
    // The text area has a margin of its own and so starts that much further left. Without line
    // numbers the two sizes are equal and it starts at 0.
    textArea.setBounds (area.withTrimmedLeft (getGutterSize() - TextArea::margin));

    if (gutter != nullptr)
        gutter->setBounds (area.withWidth (getGutterSize() - gutterGap));
}

void CodeEditorComponent::visibleLinesChanged()
{
    if (gutter != nullptr)
        gutter->repaint();
}

} // namespace ateliq
