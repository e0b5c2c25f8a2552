#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>

namespace ateliq::Code
{

class WebView;

/// The help pages beside the code. The browser behind them is started when they are first shown.
class Help final : public juce::Component
{
public:
    Help();
    ~Help() override;

    /// Shows one of the help pages, by its name, or a web address. Before there is a browser, the address waits for it.
    void navigate (const std::string& address);

    /// The address last navigated to.
    const std::string& getURL() const noexcept { return url; }

    /// Opens a web address in the user's own browser.
    void open (const char* address);

    /// Binds the view to its panel, once that has a native window.
    void attach (juce::Component* target);
    bool isAttached() const noexcept { return target != nullptr; }

    /// Ends the browser.
    void detach();

    /// The width of the frame at the left, the right and the top, which the full-screen layout asks for.
    void setIndent (int pixels);

    /// Called with a "brumo://" link that the user has clicked in a page.
    std::function<void (const juce::String&)> onLink;

    void setVisible (bool) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

private:
    /// The page that Help opens on.
    static constexpr auto guide = "welcome.html";

    void startBrowser();

    std::unique_ptr<WebView> webView;
    juce::Component* target = nullptr;
    int indent = 0;
    std::string url;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Help)
};

} // namespace ateliq::Code
