#include "Figures.h"

#include "support/Wait.h"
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

/// Types a screenful near the end of the source, and gives the time that the slowest twentieth of the keys exceed.
double timeTyping (juce::CodeEditorComponent& text, juce::Component& window)
{
    const juce::String line ("out = in * gain + offset;\r");

    window.setSize (630, 480);
    window.setVisible (true);
    window.addToDesktop (0);
    text.setFont (Code::codeFont());
    text.moveCaretToEnd (false);
    text.scrollBy (40);
    test::deliverMessages();

    std::vector<double> times;

    for (int key = 0; key < 40 * line.length(); ++key)
    {
        const auto character = line[key % line.length()];

        times.push_back (milliseconds (
            [&]
            {
                text.keyPressed ({ (int) character, 0, character });
                window.getPeer()->performAnyPendingRepaintsNow();
            }));

        // JUCE puts off painting until the X server has taken the last picture.
        test::deliverMessages();
    }

    std::sort (times.begin(), times.end());
    return times[times.size() * 95 / 100];
}

ATELIQ_BENCHMARK (keystroke)
{
    Code::Project project (IPlugin::Type::effect);
    Code::BrumoCodeTokeniser tokeniser;
    project.sources[2].document.loadText (longSource(), true);
    Code::Editor editor (project.sources[2], project, &tokeniser);

    juce::CodeDocument stockDocument;
    juce::CPlusPlusCodeTokeniser stockTokeniser;
    stockDocument.insertText (0, longSource());
    juce::CodeEditorComponent stockEditor (stockDocument, &stockTokeniser);

    const auto baseline = timeTyping (stockEditor, stockEditor);

    report ({ "A keystroke in a 5,000-line source, handled and painted (95th percentile)",
              timeTyping (editor.getTextArea(), editor), 16.0, "ms", "JUCE's editor", baseline });
}

} // namespace
} // namespace ateliq::bench
