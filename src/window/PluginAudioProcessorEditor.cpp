#include "window/PluginAudioProcessorEditor.h"

#include "engine/EffectPlugin.h"
#include "engine/ErrorText.h"
#include "platform/BackgroundJob.h"
#include "platform/Paths.h"
#include "platform/Utf8.h"
#include "platform/XEvents.h"
#include "toolchain/ProjectsFolder.h"
#include "window/Notes.h"
#include "window/Pictures.h"
#include "window/transport/PositionText.h"
#include "workbench/Colours.h"
#include "workbench/graph/Graph.h"

namespace ateliq
{
namespace
{

constexpr int tickMilliseconds = 50;

/// The host's frame may be dragged further than our own corner, and in full screen it is as large as the screen.
constexpr int largestFrame = 16384;

constexpr auto filesNotFoundText =
    "The name of the folder that holds the plug-in is not UTF-8, so its sounds, pictures, help pages, project "
    "templates and companion programs cannot be found, and Build and Debug fail. Move it to a folder whose name is "
    "UTF-8.";

/// True the first time that it is asked in the process.
bool isFirstTime()
{
    static bool asked = false;
    return ! std::exchange (asked, true);
}

/// The processor's size comes from a saved state, and includes the desktop's scale.
int toWindowUnits (int size, int least, int most)
{
    const auto units = size / static_cast<double> (juce::Desktop::getInstance().getGlobalScaleFactor());
    return juce::roundToInt (std::clamp<double> (units, least, most));
}

} // namespace

/// A slow or hung documents folder must not hold up the host's interface when the window closes. The refresh puts
/// each file in place in one step, so it can be left to finish on its own, and it touches nothing of the window's.
/// A window that opens while it still runs waits for that one.
class PluginAudioProcessorEditor::Update final : public platform::BackgroundJob
{
public:
    Update() : BackgroundJob ("Initialise", UpdateProjectFolder, std::chrono::milliseconds (1000)) {}
};

PluginAudioProcessorEditor::PluginAudioProcessorEditor (PluginAudioProcessor& processorToShow)
    : AudioProcessorEditor (processorToShow),
      audioProcessor (processorToShow),
      backdrop { Pictures::logo(), Pictures::tile(), {} }
{
    setOpaque (true);

    addAndMakeVisible (transport);
    addAndMakeVisible (tabs);
    addEditButton();
    addKeyboard();
    addChildComponent (codePanel);
    addChildComponent (startPage);
    addAndMakeVisible (grid);
    addAndMakeVisible (resizer);
    setLookAndFeel (&look);
    settings.setLookAndFeel (&look); // Rather than that of the tabs around it

    tabs.setLogo (backdrop.logo);
    startPage.setVisible (! audioProcessor.getLibrary()->isOpen());
    codePanel.getHelp().onLink = [this] (const juce::String& link) { handleURL (link); };
    transport.onPlay = [this] { warnIfThereIsNoDevice(); };
    grid.onAction = transport.onAction = settingsActions.onAction = [this] { checkFocus(); };

    const auto smallest = WindowSize::smallest, largest = WindowSize::largestWithoutCode (audioProcessor.type);

    resizer.setLargestSize (largest);
    resizer.onRoomForCode = [this] { showCode (true, true); };
    setSize (toWindowUnits (audioProcessor.lastUIWidth, smallest.width, largest.width),
             toWindowUnits (audioProcessor.lastUIHeight, smallest.height, largest.height));
    setResizeLimits (smallest.width, smallest.height, largestFrame, largestFrame);

    startTimer (tickMilliseconds);
    audioProcessor.attachWindow (*this, std::move (loadingHold));
}

PluginAudioProcessorEditor::~PluginAudioProcessorEditor()
{
    // A block may be waiting for the debug host, and the processor would have to wait for that block.
    if (codePanel.isDebugging())
        unloadMiniPlugin();

    audioProcessor.detachWindow (*this);
    stopTimer();

    // A window that was only measured leaves the mini plugin alone, unless the song no longer wants that one.
    if (! firstTick || isUpdatePending())
        unloadMiniPlugin();

    setLookAndFeel (nullptr);
}

void PluginAudioProcessorEditor::addEditButton()
{
    editButton.setColour (juce::TextButton::buttonColourId, juce::Colours::white);
    editButton.setColour (juce::TextButton::buttonOnColourId, brumoblue);
    editButton.setTriggeredOnMouseDown (true);
    editButton.setToggleable (true);

    editButton.onClick = [this]
    {
        showCode (! codePanel.isVisible(), false);
        checkFocus();
    };

    addAndMakeVisible (editButton);
}

void PluginAudioProcessorEditor::addKeyboard()
{
    if (audioProcessor.type != IPlugin::Type::synth)
        return;

    addAndMakeVisible (
        keyboard.emplace (audioProcessor.keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard));
    keyboard->setScrollButtonsVisible (false);
}

//== The tick ==========================================================================================================

void PluginAudioProcessorEditor::timerCallback()
{
    const auto link = std::exchange (pendingURL, {});

    if (link.isNotEmpty())
    {
        codePanel.getHelp().navigate (link.toStdString());
        revealHelp();
    }

    if (std::exchange (firstTick, false))
        open (link);

    if (initialiseThread != nullptr && ! initialiseThread->isThreadRunning())
        welcome();

    settings.cpuMeter.showLoad (audioProcessor.processTimeMs, processor.getBlockSize(), processor.getSampleRate());
    displayPositionInfo (audioProcessor.getLastPosInfo());
    startPage.setVisible (! audioProcessor.getLibrary()->isOpen());
    grid.update();
    tabs.update();
    transport.update();
    updateCodePanel();

    if (hostFrame)
        followHostFrame();

    // The user who drags the host's frame chooses the size, and a larger one of ours would hold the frame there.
    const auto keepSize = fullScreen || (frameFitter && frameFitter->isSizedByHost());

    if (fullScreen || (! isHorizontal() && (! frameFitter || frameFitter->isSettled())))
        showCode (height() >= WindowSize::leastHeightForCode, keepSize);

    platform::handleWaitingXEvents();
}

void PluginAudioProcessorEditor::updateCodePanel()
{
    const auto wasBuilding = codePanel.isBuilding();
    codePanel.update();

    if (wasBuilding && ! codePanel.isBuilding())
        settingsActions.followBuild();
}

void PluginAudioProcessorEditor::open (const juce::String& link)
{
    settingsActions.updatePluginList();
    settingsActions.openCurrentProject();
    initialiseThread = std::make_unique<Update>();

    // A host that is slow to start shows the window well before this tick, and the user may have sized it already.
    if (! resizer.hasBeenDragged())
    {
        if (! codePanel.isVisible())
            setSize (WindowSize::smallest.width, WindowSize::smallest.height);
        else if (! link.contains ("maximise=1"))
            setSize (WindowSize::openingWithCode.width, WindowSize::openingWithCode.height);
    }

    makeRoomForCode();
    keepOnScreen();

    // Nothing of ours is found beside a binary in such a folder, and the user would see only what fails. Once for
    // the process: the next window has the same folder.
    if (platform::binaryFolder() == juce::File() && isFirstTime())
        showWarning ("Files not found", filesNotFoundText);
}

void PluginAudioProcessorEditor::parentHierarchyChanged()
{
    // From the moment the window is shown, not from the first tick: a host that is slow to start lets the user drag
    // the corner before that, and the frame has to follow.
    if (getPeer() != nullptr && getWindowHandle() != attachedWindow)
        attachNSWindow();
}

void PluginAudioProcessorEditor::attachNSWindow()
{
    // A host may give us another native window, and what follows the old one goes first.
    frameFitter.reset();
    focusKeeper.reset();
    windowObserver.reset();
    hostFrame.reset();
    attachedWindow = getWindowHandle();

    const auto setFullScreen = [this] (bool isFull)
    {
        fullScreen = isFull;
        resized();
    };

    hostFrame.emplace (getWindowHandle());
    windowObserver.emplace (*this, *hostFrame, setFullScreen);
    focusKeeper.emplace (*this, *hostFrame);

    if (processor.wrapperType == juce::AudioProcessor::wrapperType_LV2)
        frameFitter.emplace (*this, *hostFrame);
}

void PluginAudioProcessorEditor::followHostFrame()
{
    windowObserver->update();
    focusKeeper->update();

    if (frameFitter)
        frameFitter->update();
}

void PluginAudioProcessorEditor::welcome()
{
    initialiseThread.reset();

    // The refresh may have brought examples that the folder did not have.
    settingsActions.updatePluginList();
    settingsActions.openCurrentProject();

    if (const auto* library = audioProcessor.getLibrary(); library->loadFailure.error == Library::Error::crashed)
        return heldBack (library->name);

    codePanel.getStatusBar().showMessage ("Welcome to Brumo Ateliq!", 2000);
}

void PluginAudioProcessorEditor::heldBack (const juce::String& name)
{
    // The note, and the buttons that it speaks of, are in the code panel.
    if (! codePanel.isVisible() && ! fullScreen)
    {
        setSize (WindowSize::openingWithCode.width, WindowSize::openingWithCode.height);
        keepOnScreen();
        showCode (true, true);
    }

    showLastingNote (codePanel, "NB: " + name + " crashed on loading. Build, or Load to retry.");
}

void PluginAudioProcessorEditor::handleAsyncUpdate()
{
    // Before its first tick the window has not opened a project. That tick opens the song's.
    if (firstTick)
        unloadMiniPlugin();
    else
        settingsActions.followSong();
}

void PluginAudioProcessorEditor::displayPositionInfo (const PluginAudioProcessor::PositionInfo& position)
{
    if (std::exchange (displayedPosition, position) != position)
        positionLabel.setText (describePosition (position), juce::dontSendNotification);
}

//== The mini plugin ===================================================================================================

void PluginAudioProcessorEditor::setParameters (MiniPlugin::Parameters* block)
{
    parameters = block != nullptr ? block : emptyParameters.get();
    grid.setDeclarations (readDeclarations (*parameters));
    makeRoomForCode();
    resized();
}

bool PluginAudioProcessorEditor::loadMiniPlugin (const juce::String& name, bool quiet)
{
    setParameters (nullptr);
    codePanel.getGraph().clear();

    const auto loaded = audioProcessor.loadMiniPlugin (name.toRawUTF8(), quiet);

    if (! loaded && audioProcessor.getError() == Library::Error::incompatibleVersion)
        showNote (codePanel, incompatibleVersionText);

    setParameters (audioProcessor.plugin->getParameters());
    audioProcessor.plugin->getBackground (backdrop.pluginBackground);
    settingsActions.updatePresetList();
    project.reload();
    return loaded;
}

void PluginAudioProcessorEditor::unloadMiniPlugin()
{
    // Code that was held at a breakpoint, perhaps one line short of a crash, does not get a last block in the host.
    const Debug::Instance::Standby standby (*audioProcessor.getEffect());

    codePanel.prepareToUnload();
    setParameters (nullptr);
    backdrop.pluginBackground = {};
    audioProcessor.unloadMiniPlugin();
}

void PluginAudioProcessorEditor::analyse (const AudioDebugBuffer& block, std::span<const float> debugAudio,
                                          float sampleRate)
{
    tabs.analyse (block, debugAudio, sampleRate);
}

void PluginAudioProcessorEditor::updateGraph (const brumo::Graph& graph)
{
    codePanel.getGraph().update (graph);
}

void PluginAudioProcessorEditor::postToConsole (std::string_view text)
{
    codePanel.getConsole().post (text);
}

void PluginAudioProcessorEditor::showWarning (const juce::String& title, const juce::String& text)
{
    dialogs.showWarning (title, text);
}

void PluginAudioProcessorEditor::warnIfThereIsNoDevice()
{
    if (processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone && ! audioProcessor.isPrepared())
        showWarning ("No audio device", "You can edit and build, but you will hear nothing until you have chosen an "
                                        "output under Options, Audio/MIDI Settings.");
}

//== Links, drops and the focus ========================================================================================

void PluginAudioProcessorEditor::handleURL (juce::String url)
{
    // Only the scheme: a link may carry others in its query, for the page to read.
    pendingURL = url.startsWith (scheme) ? "https://" + url.substring (juce::String (scheme).length()) : url;
}

void PluginAudioProcessorEditor::revealHelp()
{
    showCode (true, fullScreen);
    showHelp (true);
}

bool PluginAudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray& paths)
{
    // JUCE hands on the bytes of a dropped file's name as they came.
    return paths.size() == 1 && paths[0].endsWith (".png") && platform::isUtf8 (paths[0].toStdString());
}

void PluginAudioProcessorEditor::filesDropped (const juce::StringArray& paths, int, int)
{
    if (isInterestedInFileDrag (paths) && juce::File::isAbsolutePath (paths[0]))
        codePanel.background (juce::File (paths[0]));
}

void PluginAudioProcessorEditor::checkFocus()
{
    const auto isTyping = dynamic_cast<juce::TextInputTarget*> (getCurrentlyFocusedComponent()) != nullptr;

    if (keyboard && hasKeyboardFocus (true) && ! isTyping)
        keyboard->grabKeyboardFocus();
}

//== Layout and painting ===============================================================================================

void PluginAudioProcessorEditor::showCode (bool show, bool keepSize)
{
    if (codePanel.isVisible() == show)
        return;

    const auto withoutCode = WindowSize::largestWithoutCode (audioProcessor.type);
    const auto newHeight =
        show ? WindowSize::heightWithCode (lastHeightWithCode, grid.getPlacement().bottom, audioProcessor.type)
             : withoutCode.height;

    editButton.setToggleState (show, juce::dontSendNotification);
    codePanel.setVisible (show);
    resizer.setLargestSize (show ? WindowSize::largest : withoutCode);

    if (! show)
        showHelp (false);

    if (! keepSize)
    {
        setSize (width(), newHeight);
        keepOnScreen();
    }

    resized();
}

void PluginAudioProcessorEditor::makeRoomForCode()
{
    if (! codePanel.isVisible() || fullScreen || isHorizontal())
        return;

    // The code panel lies below the grid, which may have grown since the window took its height.
    if (const auto least = WindowSize::leastHeightWithCode (grid.getPlacement().bottom, audioProcessor.type);
        height() < least)
    {
        setSize (width(), least);
        keepOnScreen();
    }
}

void PluginAudioProcessorEditor::keepOnScreen()
{
    // Only the standalone program's frame is ours to move.
    if (auto* frame = findParentComponentOfClass<juce::ResizableWindow>())
        frame->setTopLeftPosition (frame->getBounds().constrainedWithin (frame->getParentMonitorArea()).getPosition());
}

void PluginAudioProcessorEditor::resized()
{
    if (frameFitter && ! fullScreen)
        frameFitter->windowResized();

    layout = layOutWindow (
        { width(), height(), grid.getPlacement().bottom, audioProcessor.type, fullScreen, codePanel.isVisible() });

    grid.setBounds (getLocalBounds());
    transport.setBounds (layout.transportRow);
    resizer.setBounds (layout.resizer);

    tabs.setInView (layout.analysersInView);
    tabs.setContentBottom (layout.tabContentBottom);
    tabs.setBounds (layout.tabs);

    editButton.setVisible (! fullScreen);
    editButton.setBounds (layout.editButton);

    codePanel.getHelp().setIndent (fullScreen ? 4 : 0);

    if (codePanel.isVisible())
    {
        codePanel.setBounds (layout.codePanel);
        lastHeightWithCode = height();
    }

    if (keyboard && ! layout.keyboard.isEmpty())
    {
        keyboard->setAvailableRange (layout.keys.lowest, layout.keys.highest);
        keyboard->setKeyWidth (static_cast<float> (layout.keyboard.getWidth())
                               / static_cast<float> (layout.keys.across));
        keyboard->setBounds (layout.keyboard);
    }

    repaint();
}

void PluginAudioProcessorEditor::paint (juce::Graphics& g)
{
    backdrop.paint (g, layout, grid.getPlacement().panels);
}

void PluginAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    backdrop.paintLogoTab (g, layout, tabs.getTabBackgroundColour (tabs.getCurrentTabIndex()));
}

} // namespace ateliq
