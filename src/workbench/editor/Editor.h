#pragma once

#include "toolchain/Location.h"
#include "toolchain/Template.h"
#include "workbench/completion/AutoComplete.h"
#include "workbench/editor/CodeEditorComponent.h"
#include "workbench/editor/EditorLookAndFeel.h"
#include "workbench/variables/VariablesComponent.h"

#include <memory>

namespace ateliq::Code
{

class Debugger;

/// One source of a project: its text with breakpoints, the debugger's stop line and variables, and code completion.
///
/// A source that holds a picture, the project's "Background", is shown as that picture.
class Editor : public CodeEditorComponent, private juce::CodeDocument::Listener, private juce::AsyncUpdater
{
public:
    /// The source, the project and the tokeniser must outlive the editor.
    Editor (Source&, Project&, juce::CodeTokeniser*);
    ~Editor() override;

    static juce::CodeEditorComponent::ColourScheme getColourScheme();

    /// Shows where that debugger has stopped, and tells it of breakpoints from now on. Null for none.
    void setDebugger (Debugger*);

    /// Marks the stop line, and shows the debugger's variables if they are new.
    void setLocation (const Location&);
    const Location& getLocation() const { return location; }

    /// Takes the mark and the variables away.
    void resetLocation();

    /// Whether what stands before the caret calls for a list of members.
    bool isCompletable() const;

    const VariablesComponent& getVariables() const { return variables; }

    bool isShowingPicture() const { return background.isValid(); }

    /// Decodes the picture now, if the text holds one. This otherwise follows soon after each change.
    void updatePicture();

    void toggleBreakpoint (int line) override;
    bool keyPressed (const juce::KeyPress&) override;
    void insertTextAtCaret (const juce::String&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    Project& project;
    Source& source;

private:
    class GutterComponent;

    std::unique_ptr<CodeEditorComponent::GutterComponent> createGutter() override;
    void paintOverText (juce::Graphics&) override;
    void codeDocumentTextInserted (const juce::String&, int) override;
    void codeDocumentTextDeleted (int, int) override;
    void handleAsyncUpdate() override;

    EditorLookAndFeel lookAndFeel;
    Debugger* debugger = nullptr;
    Location location;
    juce::Image background;
    VariablesComponent variables;
    AutoComplete completion { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};

} // namespace ateliq::Code
