#pragma once

#include "toolchain/ChildProcess.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>
#include <string>

namespace ateliq::Code
{

/// A web page in a component, drawn by a browser program of our own that ends with this object.
///
/// If that program is missing or dies, the component says so and the host carries on.
class WebView final : public juce::Component, private juce::Timer, private juce::ComponentMovementWatcher
{
public:
    WebView();
    ~WebView() override;

    void navigate (const std::string& address);

    bool hasEnded() const noexcept { return socket == nullptr; }

    /// True when the last page asked for could not be shown, or the browser refused its address.
    bool showsFailure() const noexcept { return hasFailed; }

    /// Called with a "brumo://" link that the user has clicked.
    std::function<void (const juce::String&)> onLink;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    using ComponentMovementWatcher::componentMovedOrResized;
    using ComponentMovementWatcher::componentVisibilityChanged;

    void childBoundsChanged (juce::Component*) override;
    void componentMovedOrResized (bool, bool) override;
    void componentPeerChanged() override;
    void componentVisibilityChanged() override;
    void timerCallback() override;
    void end();

    std::unique_ptr<juce::XEmbedComponent> socket;
    ChildProcess browser;
    std::string unfinishedLine;

    /// How many addresses the browser has been given, so that it is known which one an answer is for.
    unsigned long requests = 0;
    bool hasFailed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WebView)
};

} // namespace ateliq::Code
