#include "platform/DesktopLinks.h"
#include "platform/Paths.h"
#include "platform/Utf8.h"
#include "toolchain/Host.h"
#include "window/URLHandler.h"

#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_utils/juce_audio_utils.h>

// After the modules, which it expects to have been included.
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace ateliq
{
namespace
{

/// Whether the argument is in the scheme that the desktop starts us for. Its case does not matter here, so that a
/// link that is not one of ours is still recognised, and refused. The bytes need not be text.
bool isLink (std::string_view argument)
{
    constexpr std::string_view scheme = "brumo:";

    return argument.size() >= scheme.size()
           && std::equal (scheme.begin(), scheme.end(), argument.begin(),
                          [] (char a, char b) { return a == std::tolower (static_cast<unsigned char> (b)); });
}

/// The last argument that is a link.
std::optional<juce::String> findLink (const juce::StringArray& arguments)
{
    std::optional<juce::String> link;

    for (const auto& argument : arguments)
        if (isLink (argument.toStdString()))
            link = argument;

    return link;
}

/// The start of what was refused, for the terminal.
std::string shown (std::string_view refused)
{
    constexpr std::size_t longest = 80;
    return platform::escaped (refused.substr (0, longest)) + (refused.size() > longest ? "..." : "");
}

/// Why the program cannot start with this argument, if it cannot. JUCE makes a string of every argument before the
/// program is asked anything, and takes any bytes for UTF-8.
std::optional<std::string> refusalOf (std::string_view argument)
{
    if (isLink (argument) && ! platform::isUtf8 (argument))
        return "not a link that it can open (not UTF-8): " + shown (argument);

    if (isLink (argument) && argument.size() > platform::longestLink)
        return "not a link that it can open (too long): " + shown (argument);

    if (! platform::isUtf8 (argument))
        return "an argument that is not UTF-8: " + shown (argument);

    return {};
}

/// The plug-in in a window of its own. The desktop starts it for every "brumo://" link the user opens: the link goes
/// to the window that was opened last, wherever that is, and only when there is none does the program open its own.
class StandaloneProgram final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        const auto link = findLink (getCommandLineParameterArray());

        // All of this before there is a window or an audio device. scripts/install tells by this refusal that the
        // desktop can start the program for a link.
        if (link && ! platform::isDesktopLink (link->toStdString()))
        {
            std::fprintf (stderr, "%s: not a link that it can open: %s\n", JucePlugin_Name,
                          shown (link->toStdString()).c_str());
            setApplicationReturnValue (1);
            return quit();
        }

        // From here on the links of programs started after this one come to it, even before its window is open to
        // take them itself.
        waitingLink = link.value_or (juce::String());
        startingLinks = platform::sendLinkOrListen (waitingLink.toStdString(),
                                                    [this] (const std::string& newer)
                                                    {
                                                        waitingLink = juce::String::fromUTF8 (newer.c_str());
                                                        showWaitingLink();
                                                    });

        if (startingLinks == nullptr)
            return quit();

        openWindow();
        showWaitingLink();
        window->setVisible (true);
    }

    void shutdown() override
    {
        // Before the window, so that no link is taken once there is nothing left to show it.
        startingLinks.reset();
        window.reset();
        settings.reset();
    }

    void systemRequestedQuit() override
    {
        if (window != nullptr)
            window->getPluginHolder()->savePluginState();

        quit();
    }

private:
    void openWindow()
    {
        // Where the program has always kept its audio settings and the plug-in's state. Without a home folder they
        // have no place: JUCE's own default would be found from `HOME`, which it takes for UTF-8 whatever it holds.
        // A file of settings with no name is never written.
        const auto home = platform::homeFolder();
        const auto file = home ? home->getChildFile (".config/" + getApplicationName() + ".settings") : juce::File();
        settings = std::make_unique<juce::PropertiesFile> (file, juce::PropertiesFile::Options());

        const auto background =
            juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
        window =
            std::make_unique<juce::StandaloneFilterWindow> (getApplicationName(), background, settings.get(), false);

        if (! home)
            if (auto* host = dynamic_cast<Code::Host*> (window->getAudioProcessor()->getActiveEditor()))
                host->showWarning (
                    "Settings not kept",
                    "There is no home folder whose name is UTF-8, so the audio settings and the effect's "
                    "state are not kept when the program closes.");
    }

    /// Gives the window the newest link that has come for it, once there is a window.
    void showWaitingLink()
    {
        auto* handler =
            window != nullptr ? dynamic_cast<URLHandler*> (window->getAudioProcessor()->getActiveEditor()) : nullptr;

        if (handler != nullptr && waitingLink.isNotEmpty())
            handler->handleURL (std::exchange (waitingLink, {}));
    }

    std::unique_ptr<juce::PropertiesFile> settings;
    std::unique_ptr<juce::StandaloneFilterWindow> window;
    juce::String waitingLink;
    std::unique_ptr<platform::LinkListener> startingLinks;
};

} // namespace
} // namespace ateliq

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new ateliq::StandaloneProgram();
}

int main (int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
    {
        if (const auto refusal = ateliq::refusalOf (argv[i]))
        {
            std::fprintf (stderr, "%s: %s\n", JucePlugin_Name, refusal->c_str());
            return 1;
        }
    }

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
