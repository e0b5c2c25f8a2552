#pragma once

#include "workbench/completion/Completion.h"
#include "workbench/menus/DarkMenuLookAndFeel.h"
#include "workbench/menus/PopupMenu.h"

#include <memory>

namespace ateliq::Code
{

class Editor;
class TranslationUnit;

/// An editor's code completion: a popup at the caret that narrows as the user types, and inserts what they choose.
///
/// It costs nothing until the first request, and its popup closes with it. Message thread only.
class AutoComplete : private juce::KeyListener
{
public:
    using Context = CompletionContext;

    /// The editor, which may still be under construction, is not used before the first request.
    explicit AutoComplete (Editor&);
    ~AutoComplete() override;

    /// Asks libclang what could stand at the caret, waits for the answer and shows it.
    void build (Context);

    /// The popup, with the items that it shows or last showed.
    const PopupMenu& getMenu() const { return menu; }

private:
    /// The dark menu look in the editor's font.
    struct LookAndFeel final : DarkMenuLookAndFeel
    {
        explicit LookAndFeel (Editor& owner) : editor (owner) {}
        juce::Font getPopupMenuFont() override;

        Editor& editor;
    };

    bool keyPressed (const juce::KeyPress&, juce::Component*) override;

    Editor& editor;
    LookAndFeel lookAndFeel;
    PopupMenu menu;
    std::unique_ptr<TranslationUnit> unit;
};

} // namespace ateliq::Code
