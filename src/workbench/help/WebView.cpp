#include "workbench/help/WebView.h"

#include "platform/Paths.h"
#include "platform/XErrors.h"
#include "workbench/Colours.h"
#include "workbench/help/Addresses.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace ateliq::Code
{
namespace
{

struct Answer
{
    bool isLoaded;
    unsigned long request;
};

/// "loaded N" or "failed N", for the Nth address that the browser was given.
std::optional<Answer> readAnswer (std::string_view line)
{
    const auto space = line.find (' ');
    const auto word = line.substr (0, space);
    unsigned long request = 0;

    if (space == std::string_view::npos || (word != "loaded" && word != "failed"))
        return {};

    const auto number = line.substr (space + 1);

    if (const auto [end, error] = std::from_chars (number.data(), number.data() + number.size(), request);
        error != std::errc() || end != number.data() + number.size())
        return {};

    return Answer { word == "loaded", request };
}

} // namespace

WebView::WebView() : ComponentMovementWatcher (this)
{
    platform::tolerateVanishedWindows();

    // The browser is not really allowed to choose its size: childBoundsChanged() puts it back. But told so, JUCE would
    // do that from a message that can outlive the component.
    constexpr bool wantsKeyboardFocus = true, mayResizeItself = true;
    socket = std::make_unique<juce::XEmbedComponent> (wantsKeyboardFocus, mayResizeItself);

    const auto resources = platform::resourcesFolder();

    browser.start (juce::StringArray { resources.getChildFile ("ateliq-browser").getFullPathName(),
                                       juce::String (socket->getHostWindowID()),
                                       resources.getChildFile ("help").getFullPathName() },
                   ChildProcess::wantStdIn | ChildProcess::wantStdOut);
    startTimer (100);
}

WebView::~WebView()
{
    end();
}

void WebView::navigate (const std::string& address)
{
    // Whether this page can be shown is for the browser to say.
    hasFailed = false;

    // Known at once, the end of the browser leaves the address to a new one. Its input may well outlive it for a
    // moment, in the processes that it has started.
    if (! browser.isRunning())
    {
        end();
        repaint();
        return;
    }

    const auto line = address + '\n';
    browser.writeProcessInput (line.data(), static_cast<int> (line.size()));

    // The browser counts lines.
    requests += static_cast<unsigned long> (std::count (line.begin(), line.end(), '\n'));
}

void WebView::paint (juce::Graphics& g)
{
    if (! hasEnded())
        return;

    g.fillAll (brumogrey);
    g.setColour (juce::Colours::grey);
    g.drawFittedText ("The help browser is not running.\nClose Help and open it again to retry.",
                      getLocalBounds().reduced (10), juce::Justification::centred, 6);
}

void WebView::resized()
{
    // X has no empty windows.
    if (socket != nullptr)
        socket->setBounds (0, 0, std::max (1, getWidth()), std::max (1, getHeight()));
}

void WebView::childBoundsChanged (juce::Component*)
{
    resized();
}

// Left to itself, the embedded window follows neither the movements of the components above it nor their visibility.
void WebView::componentMovedOrResized (bool, bool)
{
    if (socket != nullptr)
        socket->updateEmbeddedBounds();
}

void WebView::componentPeerChanged()
{
    componentVisibilityChanged();
}

void WebView::componentVisibilityChanged()
{
    if (socket == nullptr)
        return;

    if (isShowing())
        addAndMakeVisible (*socket);
    else
        removeChildComponent (socket.get());
}

void WebView::timerCallback()
{
    // Asked first, so that what a browser said before it ended is all there to be read.
    const auto isRunning = browser.isRunning();
    std::array<char, 4096> piece;

    for (auto size = 0; (size = browser.readProcessOutput (piece.data(), piece.size(), true)) > 0;)
        unfinishedLine.append (piece.data(), static_cast<size_t> (size));

    for (auto lineEnd = unfinishedLine.find ('\n'); lineEnd != std::string::npos; lineEnd = unfinishedLine.find ('\n'))
    {
        const auto line = unfinishedLine.substr (0, lineEnd);
        unfinishedLine.erase (0, lineEnd + 1);

        if (isWindowLink (line))
            juce::NullCheckedInvocation::invoke (onLink, juce::String (line));
        else if (const auto answer = readAnswer (line); answer && answer->request == requests)
            hasFailed = ! answer->isLoaded; // An answer to an older address comes too late to count.
    }

    if (! isRunning)
    {
        end();
        repaint();
    }
}

void WebView::end()
{
    stopTimer();
    browser.kill();
    socket.reset();
}

} // namespace ateliq::Code
