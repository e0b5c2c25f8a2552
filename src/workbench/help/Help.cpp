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

std::string addressOf (const std::string& page)
{
    return isWebAddress (page) ? page
                               : helpPageAddress() + "?url=" + juce::URL::addEscapeChars (page, true).toStdString();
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
    navigate (guide);
}

Help::~Help() = default;

void Help::navigate (const std::string& address)
{
    url = addressOf (address);

    if (webView != nullptr)
        webView->navigate (url);

    startBrowser();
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
    const auto isReopened = visible && ! isVisible();
    juce::Component::setVisible (visible);

    // A page that could not be shown is not what Help opens on again.
    if (isReopened && webView != nullptr && webView->showsFailure())
        navigate (guide);
    else
        startBrowser();
}

void Help::startBrowser()
{
    // A browser that has died gets another chance whenever the user asks for help again, or a link comes.
    if (! isVisible() || getPeer() == nullptr || (webView != nullptr && ! webView->hasEnded()))
        return;

    webView = std::make_unique<WebView>();
    webView->onLink = [this] (const juce::String& link) { juce::NullCheckedInvocation::invoke (onLink, link); };

    // The guide comes first, so that Back leads to it from the page of a link.
    if (const auto home = addressOf (guide); url != home)
        webView->navigate (home);

    webView->navigate (url);
    resized();
    addAndMakeVisible (*webView);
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
