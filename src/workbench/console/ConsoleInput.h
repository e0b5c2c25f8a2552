#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ateliq::Code
{

/// The debugger's command line, behind its prompt. After a command it is empty, and open for the next.
class ConsoleInput : public juce::Label
{
public:
    static constexpr auto prompt = "(lldb) ";

    ConsoleInput();

    /// Given each line that is not empty.
    std::function<void (const juce::String&)> onCommand;

    void paint (juce::Graphics&) override;

private:
    juce::TextEditor* createEditorComponent() override;
    void textWasEdited() override;
};

} // namespace ateliq::Code
