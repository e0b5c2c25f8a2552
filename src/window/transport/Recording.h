#pragma once

#include "engine/PluginAudioProcessor.h"
#include "window/transport/SaveDialog.h"
#include "workbench/Component.h"

#include <map>

namespace ateliq
{

/// Takes recordings and impulse captures from their temporary file to where the user wants them: a file or the plot.
///
/// One take runs at a time, and starting another ends it in the usual way. A recording that has not been saved when
/// the window closes stays in the temporary folder, and the desktop is asked to show that.
class Recording
{
public:
    Recording (PluginAudioProcessor&, Code::Component& codePanel, juce::Component& window);
    ~Recording();

    void startRecording();

    /// Asks where to save the recording, if one is running.
    void stopRecording();

    void plotImpulseResponse();

    /// Ends the capture, if one is running, and plots as much as it has.
    void stopCapture();

    bool isRecording() const { return take == Take::recording; }
    bool isCapturing() const { return take == Take::capture; }

    /// Whether the processor has found the end of the impulse response.
    bool isCaptureComplete() const;

private:
    enum class Take { none, recording, capture };

    struct EndedTake
    {
        juce::File file;
        bool isWhole;
    };

    juce::File beginTake (const juce::String& name);
    EndedTake endTake();
    void askWhereToSave (const juce::File& recorded);
    void discard (const juce::File& recorded);
    void save (const juce::File& recorded, const juce::File& target);

    PluginAudioProcessor& processor;
    Code::Component& codePanel;
    juce::Component& window;

    Take take = Take::none;
    juce::File recordingFile;

    /// The recordings whose fate is still open, and their dialogs.
    /// The desktop's dialog does not keep the user from recording again.
    std::map<juce::File, std::optional<SaveDialog>> unsaved;
    Dialogs warnings { window };
};

} // namespace ateliq
