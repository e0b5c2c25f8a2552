#include "workbench/help/Help.h"

#include "platform/Descriptor.h"
#include "support/Files.h"
#include "support/Pixels.h"
#include "support/Ports.h"
#include "support/Processes.h"
#include "support/ScopedVariable.h"
#include "support/ScratchHome.h"
#include "support/Screen.h"
#include "support/Wait.h"
#include "workbench/Colours.h"
#include "workbench/help/WebView.h"

#include <gmock/gmock.h>

#include <array>
#include <csignal>
#include <thread>

#include <sys/socket.h>

namespace ateliq::Code
{
namespace
{

using testing::EndsWith;
using testing::StartsWith;

/// Answers every request on a port of this machine with one page.
class Site final : private juce::Thread
{
public:
    explicit Site (juce::String html) : Thread ("Site"), page (std::move (html))
    {
        listener.createListener (0, "127.0.0.1");
        startThread();
    }

    ~Site() override
    {
        signalThreadShouldExit();
        stopThread (-1);
    }

    std::string address() const { return "http://127.0.0.1:" + std::to_string (listener.getBoundPort()) + "/"; }

private:
    void run() override
    {
        while (! threadShouldExit())
        {
            if (listener.waitUntilReady (true, 10) != 1)
                continue;

            const std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());
            std::array<char, 4096> request;

            if (client == nullptr || client->waitUntilReady (true, 1000) != 1
                || client->read (request.data(), request.size(), false) <= 0)
                continue;

            const auto answer = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + page;
            client->write (answer.toRawUTF8(), answer.length());
        }
    }

    juce::String page;
    juce::StreamingSocket listener;
};

/// An address on this machine where the connection is refused: its port is taken, and nothing listens on it.
class DeadEnd
{
public:
    std::string address() const { return "http://127.0.0.1:" + std::to_string (port) + "/gone"; }

private:
    const platform::Descriptor socket { ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0) };
    const int port = test::bindToLoopback (socket.get());
};

std::vector<int> browsers()
{
    return test::findProcesses ("ateliq-browser");
}

/// Opaque like the plug-in's window. A see-through one has another depth, and X then blends the browser in by itself.
struct Panel final : juce::Component
{
    Panel() { setOpaque (true); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::grey); }
};

struct HelpView : testing::Test
{
    HelpView()
    {
        panel.setBounds (20, 20, 500, 400);
        panel.addChildComponent (help);
        panel.addToDesktop (0);
        panel.setVisible (true);
        help.setBounds (200, 50, 300, 350);
        help.attach (&panel);
    }

    /// Waits until that colour fills exactly that part of the panel.
    bool shows (juce::Colour colour, juce::Rectangle<int> area)
    {
        return test::waitUntil (
            [&] { return test::findExtent (screen.capture (panel.getScreenBounds()), colour, 0) == area; });
    }

    /// Waits for one of our own pages. Each lights its own link in the bar at its top, where the guide's is the first.
    bool showsPage (bool isGuide)
    {
        return test::waitUntil (
            [&]
            {
                const auto lit =
                    test::findExtent (screen.capture (help.getScreenBounds().withHeight (20)), brumoblue, 0);
                return lit.getWidth() > 20 && (lit.getX() == 0) == isGuide;
            });
    }

    /// Waits until the browser has said whether the page it was asked for could be shown.
    bool showsFailure (bool hasFailed = true)
    {
        return test::waitUntil (
            [&]
            {
                const auto* view = dynamic_cast<WebView*> (help.getChildComponent (0));
                return view != nullptr && view->showsFailure() == hasFailed;
            });
    }

    /// Opens the context menu, which comes up at the pointer, and chooses an item with the keys, which pass over the
    /// items that are grey. Gives the items that were lit, and closes the menu when the one asked for was not.
    std::string choose (std::string_view item)
    {
        static constexpr std::array<std::string_view, 4> items { "Back", "Forward", "Stop", "Reload" };
        // The colours of GTK's own theme: a grey item's words are lighter than this.
        const juce::Colour border { 0xffcdc7c2 }, text { 0xff2e3436 };
        const auto area = juce::Rectangle<int> (200, 200).withPosition (help.getScreenBounds().getCentre());
        juce::ChildProcess mouse;
        juce::Image menu;

        // It is read once it has come up whole: two looks in a row find the same.
        if (! mouse.start (juce::String::formatted ("xdotool mousemove %d %d click 3", area.getX(), area.getY()))
            || ! test::waitUntil (
                [&]
                {
                    const auto picture = screen.capture (area);
                    const auto frame = test::findExtent (picture, border, 0);
                    const auto last =
                        std::exchange (menu, frame.isEmpty() ? juce::Image() : picture.getClippedImage (frame));
                    return menu.isValid() && last.isValid() && test::areSame (menu, last);
                }))
            return "no context menu";

        // One row to each item, from the top.
        const auto rowHeight = menu.getHeight() / static_cast<int> (items.size());
        std::string lit, keys;

        for (size_t row = 0; row < items.size(); ++row)
        {
            const auto rowArea = menu.getBounds().withY (static_cast<int> (row) * rowHeight).withHeight (rowHeight);

            if (test::findPixels (menu.getClippedImage (rowArea), text, 40).empty())
                continue;

            lit += (lit.empty() ? "" : " ") + std::string (items[row]);

            if (! keys.ends_with ("Return"))
                keys += items[row] == item ? "Down Return" : "Down ";
        }

        if (! mouse.start ("xdotool key " + (keys.ends_with ("Return") ? keys : "Escape"))
            || ! mouse.waitForProcessToFinish (-1))
            return "no keys";

        return lit;
    }

    /// Back, which has to be lit.
    testing::AssertionResult goBack()
    {
        const auto lit = choose ("Back");
        return lit.starts_with ("Back ") ? testing::AssertionSuccess() : testing::AssertionFailure() << lit;
    }

    /// Waits for a page that says why another could not be shown, unlike the one given: dark words on white, without
    /// the guide's bar. Gives its picture, or an invalid one when none comes.
    juce::Image showsWhy (const juce::Image& unlike = {})
    {
        juce::Image page;

        const auto comes = test::waitUntil (
            [&]
            {
                page = screen.capture (help.getScreenBounds());
                return test::findExtent (page, juce::Colours::white) == page.getBounds()
                       && test::findPixels (page, juce::Colours::black, 100).size() > 100
                       && test::findPixels (page, brumoblue, 0).empty() && ! test::areSame (page, unlike);
            });

        return comes ? page : juce::Image();
    }

    /// Waits until the view shows that picture again.
    bool showsAgain (const juce::Image& page)
    {
        return test::waitUntil ([&] { return test::areSame (screen.capture (help.getScreenBounds()), page); });
    }

    const juce::Colour green { 0xff00c800 };
    const Site site { "<body style='margin:0; background:#00c800'>"
                      "<a href='file:///etc/passwd' style='display:block; height:50px'></a>"
                      "<a href='brumo://example.org/page' style='display:block; height:50px'></a>" };
    test::Screen screen;
    Panel panel;
    Help help;
};

} // namespace

TEST (Help, PassesOnWebAddressesAndTakesAnythingElseForThePageOfThatName)
{
    Help help;
    EXPECT_THAT (help.getURL(), StartsWith ("file:///"));
    EXPECT_THAT (help.getURL(), EndsWith ("/help/index.html?url=welcome.html"));

    help.navigate ("https://example.org/a?b=c d");
    EXPECT_EQ (help.getURL(), "https://example.org/a?b=c d");

    for (const auto& [address, query] : { std::pair { "faq.html", "faq.html" },
                                          { "", "" },
                                          { "file:///etc/passwd", "file%3A%2F%2F%2Fetc%2Fpasswd" },
                                          { "httpx:a", "httpx%3Aa" },
                                          { "http://a\nb", "http%3A%2F%2Fa%0Ab" } })
    {
        help.navigate (address);
        EXPECT_THAT (help.getURL(), EndsWith (std::string ("/index.html?url=") + query));
    }
}

TEST (Help, HandsOnlyWebAddressesToTheDesktopAndNeverThroughAShell)
{
    const auto opened = test::home().getChildFile ("opened");
    test::writeScript (test::home().getChildFile ("xdg-open"), R"(printf '%s\n' "$@" >> "$HOME/opened")");
    const test::ScopedVariable searchPath ("PATH", test::searchPathFrom (test::home()));

    Help help;
    help.open ("file:///etc/passwd");
    help.open ("--manual");
    help.open ("https://example.org/$(true) ; a");

    ASSERT_TRUE (test::waitUntil ([&] { return opened.getSize() > 0; }));
    EXPECT_EQ (opened.loadFileAsString(), "https://example.org/$(true) ; a\n");
}

TEST_F (HelpView, OneBrowserFollowsTheViewAndEndsWithIt)
{
    help.navigate (site.address());
    EXPECT_THAT (browsers(), testing::IsEmpty());

    help.setVisible (true);
    EXPECT_TRUE (shows (green, { 200, 50, 300, 350 }));
    const auto started = browsers();
    EXPECT_EQ (started.size(), 1u);

    help.setVisible (false);
    EXPECT_TRUE (shows (green, {}));

    help.setBounds (100, 100, 250, 200);
    help.setIndent (4);
    help.setVisible (true);
    EXPECT_TRUE (shows (green, { 104, 104, 242, 196 }));
    EXPECT_EQ (browsers(), started);
    EXPECT_EQ (help.getURL(), site.address());

    panel.setVisible (false);
    panel.setVisible (true);
    help.setTopLeftPosition (0, 0);
    EXPECT_TRUE (shows (green, { 4, 4, 242, 196 }));

    help.detach();
    EXPECT_TRUE (test::waitUntil ([] { return test::findProcesses().empty(); }));
}

TEST_F (HelpView, APageNameOpensOnlyOurOwnPages)
{
    const auto opens = [this] (const std::string& name, bool isGuide)
    {
        help.navigate (site.address());

        if (! shows (green, help.getBounds()))
            return false;

        help.navigate (name);
        return showsPage (isGuide);
    };

    help.setVisible (true);
    EXPECT_TRUE (opens ("faq.html", false));
    EXPECT_TRUE (opens ("faq.html#files", false));

    // A browser takes the last of these for a web address, although the view does not.
    for (const auto& name : std::vector<std::string> { "", "../help/faq.html", "file:///etc/passwd",
                                                       "javascript:location='faq.html'", " " + site.address() })
        EXPECT_TRUE (opens (name, true)) << name;
}

TEST_F (HelpView, APageCanReachTheWindowButNotTheUsersFiles)
{
    juce::StringArray links;
    help.onLink = [&] (const juce::String& link) { links.add (link); };
    help.navigate (site.address());
    help.setVisible (true);
    ASSERT_TRUE (shows (green, help.getBounds()));

    // Were the first link followed, the second would no longer be there.
    juce::ChildProcess mouse;
    ASSERT_TRUE (mouse.start ("xdotool mousemove 300 90 click 1 mousemove 300 140 click 1"));

    ASSERT_TRUE (test::waitUntil ([&] { return ! links.isEmpty(); }));
    EXPECT_EQ (links, juce::StringArray ("brumo://example.org/page"));
    EXPECT_TRUE (mouse.waitForProcessToFinish (-1));
}

TEST_F (HelpView, TheHostOutlivesTheBrowserAndTheNextAddressStartsAnother)
{
    help.navigate (site.address());
    help.setVisible (true);
    ASSERT_TRUE (shows (green, help.getBounds()));

    // Once the view knows that the browser has died, and before: it goes on speaking to the dead browser's window.
    // The process that watches the browser for the view has ended too by then, and told how the browser did.
    for (const auto hasNoticed : { true, false })
    {
        const auto dead = browsers().at (0);
        const auto watcher = test::parentOf (dead);
        ::kill (dead, SIGKILL);

        while (! test::hasDied (watcher))
            std::this_thread::yield();

        if (hasNoticed)
            ASSERT_TRUE (test::waitUntil ([this] { return help.getChildComponent (0)->getNumChildComponents() == 0; }));

        help.setSize (hasNoticed ? 240 : 250, 250);
        help.navigate (site.address());
        EXPECT_TRUE (shows (green, help.getBounds())) << hasNoticed;
        EXPECT_EQ (browsers().size(), 1u);
    }
}

TEST_F (HelpView, TheBrowserRefusesAddressesThatAreNotTextAndGoesOn)
{
    WebView view;
    view.setBounds (help.getBounds());
    panel.addAndMakeVisible (view);

    const auto showsSite = [&]
    {
        view.navigate (site.address());
        return test::waitUntil ([&] { return ! view.showsFailure(); }) && shows (green, view.getBounds());
    };

    // Were the first address kept waiting for, the others would be too.
    view.navigate ("file:///etc/passwd");
    ASSERT_TRUE (showsSite());
    const auto browser = browsers();

    for (const auto& address : { site.address() + "bad-\xff", std::string ("\xff"), std::string ("http://a\0b", 10),
                                 site.address() + "\xc0\xaf", site.address() + "\xed\xa0\x80" })
    {
        view.navigate (address);
        EXPECT_TRUE (test::waitUntil ([&] { return view.showsFailure(); })) << address;
        EXPECT_TRUE (showsSite()) << address;
        EXPECT_EQ (browsers(), browser) << address;
    }
}

TEST_F (HelpView, FromAPageThatFailsBackAndOpeningHelpAgainLeadToTheGuide)
{
    const DeadEnd deadEnd;

    // Its first page: the browser has shown nothing before it.
    help.navigate (deadEnd.address());
    help.setVisible (true);
    ASSERT_TRUE (showsFailure());

    ASSERT_TRUE (goBack());
    EXPECT_TRUE (showsPage (true));

    help.navigate (deadEnd.address());
    ASSERT_TRUE (showsFailure());
    help.setVisible (false);
    help.setVisible (true);
    EXPECT_TRUE (showsPage (true));
    EXPECT_EQ (help.getURL(), Help().getURL());

    // Unless a link has come while Help was closed: it opens on that.
    help.navigate (deadEnd.address());
    ASSERT_TRUE (showsFailure());
    help.setVisible (false);
    help.navigate (site.address());
    help.setVisible (true);
    EXPECT_TRUE (shows (green, help.getBounds()));
}

TEST_F (HelpView, OpeningHelpAgainOnTheGuideThatItShowsLeavesBackLeadingToThePageBefore)
{
    help.navigate (site.address());
    help.setVisible (true);
    ASSERT_TRUE (shows (green, help.getBounds()));
    help.navigate ("welcome.html");
    ASSERT_TRUE (showsPage (true));

    // Refused, the address leaves the guide in view, and Help opens on the guide again.
    help.navigate (site.address() + "\xff");
    ASSERT_TRUE (showsFailure());
    help.setVisible (false);
    help.setVisible (true);
    ASSERT_TRUE (showsFailure (false));

    ASSERT_TRUE (goBack());
    EXPECT_TRUE (shows (green, help.getBounds()));
}

TEST_F (HelpView, APageThatCannotBeShownSaysWhyInPlaceAndBackAndForwardLeadToIt)
{
    // WebKit connects to no such port, whether anything listens on it or not.
    help.navigate ("https://localhost:9/first");
    help.setVisible (true);
    ASSERT_TRUE (showsFailure());
    const auto first = showsWhy();
    ASSERT_TRUE (first.isValid());

    help.setVisible (false);
    help.setVisible (true);
    ASSERT_TRUE (showsPage (true));

    // Back and Forward are lit where they lead to another page, and go there.
    EXPECT_EQ (choose ("Back"), "Back Reload");
    EXPECT_TRUE (showsAgain (first));
    EXPECT_EQ (choose ("Back"), "Back Forward Reload");
    EXPECT_TRUE (showsPage (true));
    EXPECT_EQ (choose ("Forward"), "Forward Reload");
    EXPECT_TRUE (showsAgain (first));
    EXPECT_EQ (choose ("Back"), "Back Forward Reload");
    EXPECT_TRUE (showsPage (true));

    // A link from there leaves no page to go forward to. Pages that fail one after the other keep a place each.
    help.navigate ("https://localhost:9/second");
    ASSERT_TRUE (showsFailure());
    const auto second = showsWhy (first);
    ASSERT_TRUE (second.isValid());

    const DeadEnd deadEnd;
    help.navigate (deadEnd.address());
    ASSERT_TRUE (showsFailure());
    const auto refused = showsWhy (second);
    ASSERT_TRUE (refused.isValid());

    EXPECT_EQ (choose ("Back"), "Back Reload");
    EXPECT_TRUE (showsAgain (second));
    EXPECT_EQ (choose ("Back"), "Back Forward Reload");
    EXPECT_TRUE (showsPage (true));
    EXPECT_EQ (choose ("Forward"), "Forward Reload");
    EXPECT_TRUE (showsAgain (second));
    EXPECT_EQ (choose ("Forward"), "Back Forward Reload");
    EXPECT_TRUE (showsAgain (refused));
    EXPECT_EQ (choose ("Back"), "Back Reload");
}

} // namespace ateliq::Code
