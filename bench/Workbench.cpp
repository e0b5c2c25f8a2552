/*
 * Times typing in a long source, in our editor and in JUCE's own. timeTyping() puts either one
 * through the same size, font, position and keys, and needs a document of more than 4905 lines,
 * which longSource() provides. JUCE's editor goes first and gives the baseline.
 */
#include "Figures.h"

#include "workbench/editor/BrumoCodeTokeniser.h"
#include "workbench/editor/CodeFont.h"
#include "workbench/editor/Editor.h"

namespace ateliq::bench
{
namespace
{

juce::String longSource()
{
    juce::String text;

    for (int line = 0; line < 5000; ++line)
        text << "    signal x" << line << " = filter.process (in * 0.5f, cutoff[" << line << "]); // a comment\n";

    return text;
}

/// Types thirty lines near the end of the source, and paints the whole editor after each key. Gives the time that
/// only one key in twenty exceeds.
double timeTyping (juce::CodeEditorComponent& text, juce::Component& editor)
{
    // The closing \r ends the line. With it the text has 26 characters, so thirty lines make 780
    // keys.
    const juce::String line ("out = in * gain + offset;\r");

    // `text` receives the keys and `editor` is painted. For JUCE's editor both are the same
    // component.
    editor.setSize (630, 480);
    text.setFont (Code::codeFont());
    text.scrollToLine (4900);
    text.moveCaretTo ({ text.getDocument(), 4905, 0 }, false);

    juce::Image screen (juce::Image::RGB, editor.getWidth(), editor.getHeight(), true);
    std::vector<double> times;

    for (int key = 0; key < 30 * line.length(); ++key)
    {
        const auto character = line[key % line.length()];

        // Painting into an image happens at once, within the measured time, where a repaint on
        // screen would wait for the message loop.
        times.push_back (milliseconds (
            [&]
            {
                text.keyPressed ({ static_cast<int> (character), 0, character });

                juce::Graphics g (screen);
                editor.paintEntireComponent (g, true);
            }));
    }

    std::sort (times.begin(), times.end());
    // Of 780 sorted times this is index 741, with 38 above it.
    return times[times.size() * 95 / 100];
}

ATELIQ_BENCHMARK (keystroke)
{
    Code::Project project (IPlugin::Type::effect);
    Code::BrumoCodeTokeniser tokeniser;
    // Loaded before the editor is made, so that filling the document is no part of the typing.
    project.sources[2].document.loadText (longSource(), true);
    Code::Editor editor (project.sources[2], project, &tokeniser);

    juce::CodeDocument stockDocument;
    juce::CPlusPlusCodeTokeniser stockTokeniser;
    stockDocument.insertText (0, longSource());
    juce::CodeEditorComponent stockEditor (stockDocument, &stockTokeniser);

    const auto baseline = timeTyping (stockEditor, stockEditor);

    report ({ "A keystroke in 5,000 lines, handled and painted (95th pct.)", timeTyping (editor.getTextArea(), editor),
              16.0, "ms", "JUCE's editor", baseline });
}

} // namespace
} // namespace ateliq::bench
