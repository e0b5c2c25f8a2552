#include "window/transport/SaveDialog.h"

#include "platform/Paths.h"
#include "platform/Utf8.h"
#include "workbench/IncomingText.h"

namespace ateliq
{
namespace
{

constexpr int pollMilliseconds = 100;

/// The exit codes that zenity and kdialog share.
enum ExitCode : juce::uint32 { chosen = 0, cancelled = 1 };

/// Where the dialog opens. Without a home folder, the temporary folder is the one place that is surely the user's to
/// write in.
juce::File startingFolder()
{
    return platform::homeFolder().value_or (platform::temporaryFolder());
}

} // namespace

/// JUCE's file browser in a window of its own.
class SaveDialog::Browser
{
public:
    Browser (juce::Component& owner, const juce::String& title, const juce::String& pattern, Callback onClose)
        : filter (pattern, "*", {}),
          files (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles, startingFolder(),
                 &filter, nullptr),
          box (title, {}, files, false, look.findColour (juce::AlertWindow::backgroundColourId))
    {
        // JUCE also calls this for a box that has been deleted.
        const auto report =
            [this, onClose = std::move (onClose), open = juce::Component::SafePointer (&box)] (int result)
        {
            if (open == nullptr)
                return;

            box.setVisible (false);
            onClose (result != 0 ? std::optional (files.getSelectedFile (0)) : std::nullopt);
        };

        box.setLookAndFeel (&look);
        checkIncomingText (files);
        focusOnName();
        box.setAlwaysOnTop (true);
        box.centreAroundComponent (&owner, 600, 450);
        box.enterModalState (true, juce::ModalCallbackFunction::create (report));
    }

private:
    /// The box gets the focus only once the window manager has shown it, and must then pass it on to the name field.
    void focusOnName()
    {
        box.setWantsKeyboardFocus (false);
        files.setExplicitFocusOrder (1);

        for (auto* child : files.getChildren())
            if (dynamic_cast<juce::TextEditor*> (child) != nullptr)
                child->setExplicitFocusOrder (1);
    }

    juce::LookAndFeel_V3 look;
    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent files;
    juce::FileChooserDialogBox box;
};

SaveDialog::SaveDialog (juce::Component& ownerToUse, juce::String titleToUse, juce::String extensionToUse,
                        Callback callbackToUse)
    : owner (ownerToUse),
      title (std::move (titleToUse)),
      extension (std::move (extensionToUse)),
      callback (std::move (callbackToUse))
{
    if (startDesktopDialog())
        startTimer (pollMilliseconds);
    else
        openBrowser();
}

SaveDialog::~SaveDialog() = default;

bool SaveDialog::startDesktopDialog()
{
    const auto start = [this] (const juce::StringArray& command) {
        return desktopDialog.start (command, ChildProcess::wantStdOut, { startingFolder(), {} });
    };

    return start ({ "zenity", "--file-selection", "--save", "--confirm-overwrite", "--title=" + title,
                    "--file-filter=*" + extension })
           || start ({ "kdialog", "--title", title, "--getsavefilename", ".", "*" + extension });
}

void SaveDialog::openBrowser()
{
    browser = std::make_unique<Browser> (owner, title, "*" + extension,
                                         [this] (std::optional<juce::File> file)
                                         { file ? accept (*file, false) : finish (std::nullopt); });
}

void SaveDialog::timerCallback()
{
    if (desktopDialog.isRunning())
        return;

    stopTimer();

    std::string output (static_cast<size_t> (desktopDialog.peekProcessOutput()), '\0');
    desktopDialog.readProcessOutput (output.data(), static_cast<int> (output.size()), true);
    // The name comes as the bytes that it has. One that is not UTF-8 is no name that JUCE could hold, and the browser
    // is asked instead.
    const auto path = platform::exactTextOf (output).value_or (juce::String()).trimCharactersAtEnd ("\n");

    if (desktopDialog.getExitCode() == cancelled)
        finish (std::nullopt);
    else if (desktopDialog.getExitCode() == chosen && juce::File::isAbsolutePath (path))
        accept (juce::File (path), true);
    else
        openBrowser();
}

void SaveDialog::accept (const juce::File& named, bool userWasWarned)
{
    const auto file = named.hasFileExtension (extension) ? named : juce::File (named.getFullPathName() + extension);

    if (! file.exists() || (userWasWarned && file == named))
        return finish (file);

    questions.ask (title, file.getFullPathName() + " already exists.\nDo you want to replace it?",
                   [this, file] (bool replace) { replace ? finish (file) : openBrowser(); });
}

void SaveDialog::finish (std::optional<juce::File> file)
{
    returnFocusTo (owner);
    std::exchange (callback, {}) (std::move (file));
}

} // namespace ateliq
