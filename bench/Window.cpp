#include "Figures.h"

#include "support/Blocks.h"
#include "support/Repeatedly.h"
#include "support/TestPlugins.h"
#include "support/Wait.h"
#include "toolchain/ProjectsFolder.h"
#include "window/PluginAudioProcessorEditor.h"

#include <thread>

namespace ateliq
{
namespace
{

constexpr auto sampleRate = 48000.0;
constexpr auto blockSize = 256;

/// A processor with a mini plugin, to which a thread feeds silence at the pace of a host.
struct Song
{
    Song()
    {
        test::prepare (processor, sampleRate, blockSize);

        audio = test::repeatedly ([this] { playSilence(); }, std::chrono::duration<double> (blockSize / sampleRate));
    }

    void playSilence()
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
    }

    /// As far as its first tick, which loads the project, and its first picture.
    std::unique_ptr<PluginAudioProcessorEditor> openWindow()
    {
        auto window = std::make_unique<PluginAudioProcessorEditor> (processor);
        show (*window);
        window->timerCallback();
        window->getPeer()->performAnyPendingRepaintsNow();
        return window;
    }

    static void show (juce::Component& window)
    {
        window.addToDesktop (0);
        window.setVisible (true);
    }

    const juce::File projects = GetProjectFolder(), installed = test::installPlugin ("MyEffect");
    PluginAudioProcessor processor { IPlugin::Type::effect };
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
    std::jthread audio;
};

void measureOpening()
{
    Song song;
    std::unique_ptr<juce::Component> window;

    const auto openEmpty = [&]
    {
        window = std::make_unique<juce::Component>();
        window->setSize (400, 250);
        Song::show (*window);
    };

    const auto empty = bench::milliseconds (openEmpty);
    bench::report ({ "Opening the window for the first time", bench::milliseconds ([&] { window = song.openWindow(); }),
                     300, "ms", "an empty window", empty });
}

void measureIdling()
{
    Song song;
    const auto withoutWindow = bench::percentOfOneCore (3);
    const auto window = song.openWindow();

    window->setSize (640, 650);

    for (auto tab = 0; tab < window->tabs.getNumTabs(); ++tab)
    {
        window->tabs.setCurrentTabIndex (tab);
        bench::percentOfOneCore (4); // Until the welcome has gone and the analyser has settled

        // The audio thread and the polling of this message loop are the host's.
        bench::report (
            { "What an idle window adds, showing the editor and " + window->tabs.getCurrentTabName().toStdString(),
              bench::percentOfOneCore (4) - withoutWindow, 2, "%", "the host without it", withoutWindow });
    }
}

void measureTicks()
{
    Song song;
    const auto window = song.openWindow();

    const auto tick = [&]
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
        return bench::milliseconds ([&] { window->timerCallback(); });
    };

    window->setSize (640, 650);
    tick();
    test::deliverMessages();

    auto idle = 0.0, compiling = 0.0;

    for (auto count = 0; count < 50; ++count)
        idle = std::max (idle, tick());

    window->codePanel.rebuild();

    // The tick that installs the result is not one of the compiler's.
    while (window->codePanel.isBuilding() && ! window->codePanel.getStatusBar().getText().startsWith ("Cleaning"))
        compiling = std::max (compiling, tick());

    bench::report ({ "The window's longest tick while the compiler runs", compiling, 10, "ms", "while idle", idle });
}

} // namespace
} // namespace ateliq

ATELIQ_BENCHMARK (windowOpening)
{
    ateliq::measureOpening();
}

ATELIQ_BENCHMARK (windowIdling)
{
    ateliq::measureIdling();
}

ATELIQ_BENCHMARK (windowTicks)
{
    ateliq::measureTicks();
}
