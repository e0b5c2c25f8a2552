#pragma once

#include "toolchain/ChildProcess.h"
#include "workbench/Dialogs.h"

#include <functional>
#include <optional>

namespace ateliq
{

/// Asks the user where to save a file, and warns before an existing one is chosen.
///
/// It is the desktop's own dialog where zenity or kdialog is installed, and else one made of JUCE's file browser.
/// `juce::FileChooser` would do the same, but changes the host's working directory and environment on the way.
class SaveDialog final : private juce::Timer
{
public:
    /// Gets the chosen file, or nothing if the user cancels. It may delete the dialog.
    using Callback = std::function<void (std::optional<juce::File>)>;

    /// Opens at once. A name without the extension (".wav") is given it. Once deleted, it does not call back.
    SaveDialog (juce::Component& owner, juce::String title, juce::String extension, Callback);
    ~SaveDialog() override;

private:
    class Browser;

    bool startDesktopDialog();
    void openBrowser();
    void timerCallback() override;
    void accept (const juce::File&, bool userWasWarned);
    void finish (std::optional<juce::File>);

    juce::Component& owner;
    const juce::String title, extension;
    Callback callback;
    ChildProcess desktopDialog;
    std::unique_ptr<Browser> browser;
    Dialogs questions { owner };
};

} // namespace ateliq
