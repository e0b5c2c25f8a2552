#pragma once

#include "workbench/completion/TranslationUnit.h"
#include "workbench/menus/DarkMenuLookAndFeel.h"
#include "workbench/menus/PopupMenu.h"

namespace ateliq::Code
{

class Editor;

/// An editor's code completion: a popup at the caret that narrows as the user types, and inserts what they choose.
///
/// While the popup is open it gets every key, and hands the editor those that are not its own. It costs nothing until
/// the first request, and its popup closes with it. Message thread only.
class AutoComplete : private juce::KeyListener
{
public:
    using Context = CompletionContext;

    /// The editor, which may still be under construction, is not used before the first request.
    explicit AutoComplete (Editor&);

    /// Asks libclang what could stand at the caret, waits for the answer and shows it.
    void build (Context);

private:
    /// The dark menu look in the editor's font.
    struct LookAndFeel final : DarkMenuLookAndFeel
    {
        explicit LookAndFeel (Editor& owner) : editor (owner) {}
        juce::Font getPopupMenuFont() override;

        Editor& editor;
    };

    void list (Context, const juce::String& filterText);
    void listArgumentsOf (const juce::String& name);
    void filter (const juce::String& filterText);
    void show();
    void choose (int id);

    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    bool passToEditor (const juce::KeyPress&);
    void follow (const juce::KeyPress&);

    juce::String getTypedText() const;
    bool offersCompletionOf (const juce::String& typedText) const;

    Editor& editor;
    TranslationUnit unit;
    Suggestions suggestions;

    Context context = Context::requested;
    Completions shown;
    juce::Rectangle<int> targetArea;
    juce::Point<int> pointerWhenShown;
    int start = 0;        ///< Where in the document the text begins that a choice completes.
    bool steered = false; ///< An arrow key has moved the highlight, and nothing was typed since.

    LookAndFeel lookAndFeel;
    PopupMenu menu;
};

} // namespace ateliq::Code
