#pragma once

#include "engine/debug/State.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ateliq::Code
{

/// The table of names, values and types that an editor lays over its text while the debugger has stopped.
/// A double click opens and closes a variable that has members.
class VariablesComponent final : public juce::Component, public juce::TableListBoxModel
{
public:
    enum Columns { Name = 1, Value, Type };

    VariablesComponent();

    /// Shows the variables in the log, with only `this` opened.
    void update (const Debug::VariablesLog&);

    /// The text of a cell. Row 0 is empty; a name begins with "+" when it is closed and "-" when it is open.
    juce::String getText (int row, int columnId) const;

    int getNumRows() override { return rows; }
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool isSelected) override;
    void paintCell (juce::Graphics&, int row, int columnId, int width, int height, bool isSelected) override;
    void cellDoubleClicked (int row, int columnId, const juce::MouseEvent&) override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void refresh();

    std::unique_ptr<juce::XmlElement> root;
    juce::Font font;
    int rows = 0;
    juce::TableListBox table;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VariablesComponent)
};

} // namespace ateliq::Code
