#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace ateliq
{

/// Opens alert windows that are modal to the user while the code carries on.
///
/// An answer arrives through a callback on the message thread. When this object goes, the windows that are still open
/// go with it and nothing is called back, so a callback may freely use whatever owns the `Dialogs`.
class Dialogs
{
public:
    /// The windows are centred on the owner and take its scale.
    explicit Dialogs (juce::Component& owner);
    ~Dialogs();

    /// A text with an OK button.
    void showMessage (const juce::String& title, const juce::String& text);

    /// The same with the warning icon.
    void showWarning (const juce::String& title, const juce::String& text);

    /// A question with OK and Cancel. The answer is true for OK.
    void ask (const juce::String& title, const juce::String& question, std::function<void (bool)> onAnswer);

    /// A text field above the given buttons and Cancel; Return presses the first. Unless the user cancels, the answer
    /// is the index of the button and what was typed.
    void prompt (const juce::String& title, const juce::String& text, const juce::StringArray& buttons,
                 std::function<void (int, const juce::String&)> onAnswer);

private:
    using Callback = std::function<void (int result, juce::AlertWindow&)>;

    std::unique_ptr<juce::AlertWindow> createWindow (const juce::String& title, const juce::String& text,
                                                     juce::MessageBoxIconType);
    void showNotice (const juce::String& title, const juce::String& text, juce::MessageBoxIconType);
    void open (std::unique_ptr<juce::AlertWindow>, Callback);
    std::unique_ptr<juce::AlertWindow> release (const juce::AlertWindow&);

    juce::Component& owner;
    juce::LookAndFeel_V3 lookAndFeel;
    std::vector<std::unique_ptr<juce::AlertWindow>> windows;
};

/// For when the user has closed a dialog. Left to itself, the window manager hands the keys to the host.
void returnFocusTo (juce::Component& owner);

} // namespace ateliq
