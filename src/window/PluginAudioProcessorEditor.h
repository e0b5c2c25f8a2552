#pragma once

#include "engine/PluginAudioProcessor.h"
#include "engine/ProcessorWindow.h"
#include "platform/DesktopLinks.h"
#include "window/AnalyserTabs.h"
#include "window/Backdrop.h"
#include "window/FocusKeeper.h"
#include "window/FrameFitter.h"
#include "window/Resizer.h"
#include "window/Start.h"
#include "window/URLHandler.h"
#include "window/WindowObserver.h"
#include "window/controls/ControlGrid.h"
#include "window/settings/SettingsActions.h"
#include "window/transport/TransportRow.h"
#include "workbench/Component.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <optional>

namespace ateliq
{

/// The plug-in's window: holds the controls, the transport row, the analysers and the code panel, and drives them
/// all from one timer.
///
/// Hosts also make a window only to measure it, so the mini plugin is left alone until the first tick. From then on,
/// closing the window unloads it. Sizes are in window units, and JUCE applies the host's and the desktop's scale.
class PluginAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                         public juce::FileDragAndDropTarget,
                                         public Code::Host,
                                         public URLHandler,
                                         private ProcessorWindow,
                                         private juce::Timer,
                                         private juce::AsyncUpdater
{
public:
    explicit PluginAudioProcessorEditor (PluginAudioProcessor&);
    ~PluginAudioProcessorEditor() override;

    /// Shows or hides the code panel and, unless `keepSize`, gives the window the height for that.
    void showCode (bool show, bool keepSize);
    void showHelp (bool show) { codePanel.showHelp (show); }

    int width() const { return getWidth(); }
    int height() const { return getHeight(); }
    bool isHorizontal() const { return ateliq::isHorizontal (width(), height()); }
    bool isFullScreen() const { return fullScreen; }
    const WindowLayout& getLayout() const { return layout; }

    /// The next tick opens the link's web address in the help view.
    void handleURL (juce::String url) override;

    /// One tick, every 50 ms.
    void timerCallback() override;

    // Code::Host and ProcessorWindow
    bool isPluginLoaded() const override { return audioProcessor.plugin->isLoaded(); }
    PluginAudioProcessor* getProcessor() const override { return &audioProcessor; }
    MiniPlugin::Parameters* getParameters() override { return parameters; }
    void setParameters (MiniPlugin::Parameters*) override;
    bool loadMiniPlugin (const juce::String& name, bool quiet) override;
    void unloadMiniPlugin() override;
    void showWarning (const juce::String& title, const juce::String& text) override;

    /// One picture can be dropped on the window, to become the project's background.
    bool isInterestedInFileDrag (const juce::StringArray& paths) override;
    void filesDropped (const juce::StringArray& paths, int x, int y) override;

    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void userTriedToCloseWindow() override { tabs.setInView (false); }

private:
    /// Refreshes the projects folder, once for each window.
    class Update;

    void analyse (const AudioDebugBuffer&, std::span<const float> debugAudio, float sampleRate) override;
    void updateGraph (const brumo::Graph&) override;
    void postToConsole (std::string_view text) override;
    void setPlaybackState (bool playing) override { transport.setPlaybackState (playing); }
    void followSong() override { triggerAsyncUpdate(); }
    void handleAsyncUpdate() override;

    void addEditButton();
    void addKeyboard();

    /// The first tick's work, given the link that it has opened, if any.
    void open (const juce::String& link);

    /// Starts following the host's native window: its focus, its size, and into full screen and back.
    void attachNSWindow();

    /// Follows the refresh of the projects folder.
    void welcome();

    /// Says that the song's mini plugin was not loaded, because its last load crashed, in place of the welcome.
    void heldBack (const juce::String& name);

    void updateCodePanel();
    void followHostFrame();

    /// Makes the window tall enough to show the code panel below the controls, if it is shown there.
    void makeRoomForCode();
    void keepOnScreen();
    void warnIfThereIsNoDevice();
    void revealHelp();
    void displayPositionInfo (const PluginAudioProcessor::PositionInfo&);

    /// Hands the computer's keys to the on-screen keyboard, unless the user is typing text.
    void checkFocus();

    PluginAudioProcessor& audioProcessor;

    /// From before the members' first look at the mini plugin until the window is attached.
    PluginAudioProcessor::LoadingHold loadingHold { audioProcessor };

    juce::LookAndFeel_V3 look;

    const std::unique_ptr<MiniPlugin::Parameters> emptyParameters = std::make_unique<MiniPlugin::Parameters>();
    MiniPlugin::Parameters* parameters = emptyParameters.get();

public:
    Code::Project project { audioProcessor.type };
    Code::Component codePanel { project, *this };
    ControlGrid grid { audioProcessor };
    TransportRow transport { audioProcessor, codePanel, *this };
    Settings settings;
    AnalyserTabs tabs { settings };
    juce::TextButton editButton { "Edit C++" };
    Code::Start startPage { codePanel.getHelp(), [this] { revealHelp(); } };
    Resizer resizer { *this };

    /// Only the synth edition has one.
    std::optional<juce::MidiKeyboardComponent> keyboard;

    /// The host's position as text. No layout has a place for it.
    juce::Label positionLabel;

private:
    SettingsActions settingsActions { settings, *this, project, codePanel, grid };
    Dialogs dialogs { *this };
    Backdrop backdrop;
    WindowLayout layout;

    std::unique_ptr<Update> initialiseThread;

    // The host puts us into its frame after the constructor, so these are made once the window is shown in it.
    void* attachedWindow = nullptr;
    std::optional<platform::HostFrame> hostFrame;
    std::optional<WindowObserver> windowObserver;
    std::optional<FocusKeeper> focusKeeper;
    std::optional<FrameFitter> frameFitter;

    std::optional<PluginAudioProcessor::PositionInfo> displayedPosition;
    juce::String pendingURL;
    int lastHeightWithCode = 0;
    bool firstTick = true, fullScreen = false;

    /// Links opened elsewhere on the desktop, for as long as the window is open. Last, so that it stops first.
    platform::LinkListener desktopLinks { [this] (const std::string& link)
                                          { handleURL (juce::String::fromUTF8 (link.c_str())); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginAudioProcessorEditor)
};

} // namespace ateliq
