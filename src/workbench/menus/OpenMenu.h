#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace ateliq
{

/// One showing of a `PopupMenu`: all that JUCE's menu windows know of us.
///
/// JUCE deletes those windows some time after they close, when the menu's owner may be gone. So they use this object
/// as their look and feel and their listener, and keep it alive; it passes their calls on until it is dismissed.
class OpenMenu final : private juce::LookAndFeel_V3, private juce::KeyListener, private juce::MouseListener
{
public:
    static std::weak_ptr<OpenMenu> show (const juce::PopupMenu& items, const juce::PopupMenu::Options&,
                                         juce::LookAndFeel*, std::function<void (int)> callback, juce::KeyListener*);

    /// Closes the windows and forgets the owner.
    void dismiss();

    /// The top-level window, or null once it has closed.
    juce::Component* getWindow() const;

private:
    using Options = juce::PopupMenu::Options;

    void finish (int result);
    void chooseHighlightedItem (juce::Component& menuWindow);
    juce::LookAndFeel& look();

    bool keyPressed (const juce::KeyPress&, juce::Component* menuWindow) override;
    void mouseDown (const juce::MouseEvent&) override;

    void preparePopupMenuWindow (juce::Component&) override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>&, const juce::String&) override;
    void drawPopupMenuUpDownArrow (juce::Graphics&, int width, int height, bool isScrollUpArrow) override;
    void getIdealPopupMenuItemSize (const juce::String&, bool isSeparator, int standardHeight, int& width,
                                    int& height) override;
    void drawPopupMenuItemWithOptions (juce::Graphics&, const juce::Rectangle<int>&, bool isHighlighted,
                                       const juce::PopupMenu::Item&, const Options&) override;

    juce::LookAndFeel_V3 standardLook;
    juce::WeakReference<juce::LookAndFeel> ownersLook;
    std::function<void (int)> callback;
    juce::KeyListener* keyListener = nullptr;
    juce::Component::SafePointer<juce::Component> window;
    juce::Component::SafePointer<juce::Component> focusOwner = juce::Component::getCurrentlyFocusedComponent();
    int chosenID = 0;
};

} // namespace ateliq
