#include "workbench/Dialogs.h"

#include "workbench/IncomingText.h"

namespace ateliq
{
namespace
{

/// JUCE ends an alert window with this when the user presses Escape or closes it.
constexpr int cancelled = 0;
constexpr int accepted = 1;

constexpr auto fieldName = "text";

} // namespace

void returnFocusTo (juce::Component& owner)
{
    if (auto* peer = owner.getPeer())
        peer->grabFocus();
}

Dialogs::Dialogs (juce::Component& ownerToUse) : owner (ownerToUse) {}

Dialogs::~Dialogs() = default;

void Dialogs::showMessage (const juce::String& title, const juce::String& text)
{
    showNotice (title, text, juce::MessageBoxIconType::NoIcon);
}

void Dialogs::showWarning (const juce::String& title, const juce::String& text)
{
    showNotice (title, text, juce::MessageBoxIconType::WarningIcon);
}

void Dialogs::showNotice (const juce::String& title, const juce::String& text, juce::MessageBoxIconType icon)
{
    auto window = createWindow (title, text, icon);
    window->addButton ("OK", accepted, juce::KeyPress (juce::KeyPress::returnKey));
    open (std::move (window), [] (int, juce::AlertWindow&) {});
}

void Dialogs::ask (const juce::String& title, const juce::String& question, std::function<void (bool)> onAnswer)
{
    auto window = createWindow (title, question, juce::MessageBoxIconType::QuestionIcon);
    window->addButton ("OK", accepted, juce::KeyPress (juce::KeyPress::returnKey));
    window->addButton ("Cancel", cancelled);
    open (std::move (window),
          [onAnswer = std::move (onAnswer)] (int result, juce::AlertWindow&) { onAnswer (result == accepted); });
}

void Dialogs::prompt (const juce::String& title, const juce::String& text, const juce::StringArray& buttons,
                      std::function<void (int, const juce::String&)> onAnswer)
{
    auto window = createWindow (title, text, juce::MessageBoxIconType::NoIcon);
    window->addTextEditor (fieldName, {});
    checkIncomingText (*window->getTextEditor (fieldName));

    for (int index = 0; index < buttons.size(); ++index)
        window->addButton (buttons[index], accepted + index,
                           index == 0 ? juce::KeyPress (juce::KeyPress::returnKey) : juce::KeyPress());

    window->addButton ("Cancel", cancelled);

    // The window gets the focus only once the window manager has shown it, and must then pass it on to the field.
    window->setWantsKeyboardFocus (false);
    window->getTextEditor (fieldName)->setExplicitFocusOrder (1);

    open (std::move (window),
          [onAnswer = std::move (onAnswer)] (int result, juce::AlertWindow& answered)
          {
              if (result != cancelled)
                  onAnswer (result - accepted, answered.getTextEditorContents (fieldName));
          });
}

std::unique_ptr<juce::AlertWindow> Dialogs::createWindow (const juce::String& title, const juce::String& text,
                                                          juce::MessageBoxIconType icon)
{
    // The code panel may be hidden and have no size, while the window around it always has.
    auto window = std::make_unique<juce::AlertWindow> (title, text, icon, owner.getTopLevelComponent());

    // It changes its size with each thing that is added. A window manager that saw those sizes could settle on one.
    window->removeFromDesktop();
    window->setLookAndFeel (&lookAndFeel);

    // Behind the host's window it would block ours with no sign of why.
    window->setAlwaysOnTop (true);
    return window;
}

void Dialogs::open (std::unique_ptr<juce::AlertWindow> window, Callback callback)
{
    // JUCE also calls this for a window that has been deleted, and then we are gone as well.
    const auto onClose =
        [this, callback = std::move (callback), closed = juce::Component::SafePointer (window.get())] (int result)
    {
        if (closed != nullptr)
            callback (result, *release (*closed));
    };

    window->addToDesktop();
    windows.emplace_back (std::move (window))->enterModalState (true, juce::ModalCallbackFunction::create (onClose));
}

std::unique_ptr<juce::AlertWindow> Dialogs::release (const juce::AlertWindow& window)
{
    const auto found =
        std::find_if (windows.begin(), windows.end(), [&] (auto& each) { return each.get() == &window; });
    auto released = std::move (*found);
    windows.erase (found);

    returnFocusTo (owner);
    released->setVisible (false);
    released->setLookAndFeel (nullptr);
    return released;
}

} // namespace ateliq
