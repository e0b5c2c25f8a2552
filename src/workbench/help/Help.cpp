#include "workbench/help/Help.h"

#include "platform/Paths.h"
#include "toolchain/Desktop.h"
#include "workbench/help/Addresses.h"
#include "workbench/help/WebView.h"

#include <cstdio>

namespace ateliq::Code
{
namespace
{

/// The page that takes the name of a help page in "?url=".
std::string helpPageAddress()
{
    if (constexpr std::string_view setting = ATELIQ_HELP_PAGE_ADDRESS; ! setting.empty())
        return std::string (setting);

    return juce::URL (platform::resourcesFolder().getChildFile ("help/index.html")).toString (false).toStdString();
}

void openURLInBrowser (const char* address)
{
    if (isWebAddress (address))
        openWithDesktop (juce::String::fromUTF8 (address));
    else
        std::printf ("Invalid URL string: %s\n", address);
}

} // namespace

Help::Help()
{
    setBounds (0, 0, 200, 200);
    navigate ("welcome.html");
}

Help::~Help() = default;

void Help::navigate (const std::string& address)
{
    url = isWebAddress (address)
              ? address
              : helpPageAddress() + "?url=" + juce::URL::addEscapeChars (address, true).toStdString();

    if (webView != nullptr)
        webView->navigate (url);
}

void Help::open (const char* address)
{
    openURLInBrowser (address);
}

void Help::attach (juce::Component* newTarget)
{
    target = newTarget;
    setVisible (isVisible());
}

void Help::detach()
{
    webView.reset();
    target = nullptr;
}

void Help::setIndent (int pixels)
{
    if (std::exchange (indent, pixels) == pixels)
        return;

    resized();
    repaint();
}

void Help::setVisible (bool visible)
{
    juce::Component::setVisible (visible);

    // A browser that has died gets another chance whenever the user asks for help again.
    if (visible && getPeer() != nullptr && (webView == nullptr || webView->hasEnded()))
    {
        webView = std::make_unique<WebView>();
        webView->onLink = [this] (const juce::String& link) { juce::NullCheckedInvocation::invoke (onLink, link); };
        webView->navigate (url);
        resized();
        addAndMakeVisible (*webView);
    }
}

void Help::paint (juce::Graphics& g)
{
    if (indent == 0)
        return;

    g.setColour (juce::Colour (0xff303030));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4);
}

bool Help::keyPressed (const juce::KeyPress&)
{
    return true;
}

void Help::resized()
{
    if (webView != nullptr)
        webView->setBounds (getLocalBounds().reduced (indent, 0).withTrimmedTop (indent));
}

} // namespace ateliq::Code
