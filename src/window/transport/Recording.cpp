/*
 * Runs one take at a time: beginTake ends the one before and names a temporary file, the processor
 * records to it, and endTake stops it and hands over the file. A recording then waits in unsaved
 * until the user's answer leads to save or discard, while a capture is plotted if it has anything
 * to show and its file is deleted at once. The take member changes from none only after the
 * processor has agreed to start.
 */
#include "window/transport/Recording.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "toolchain/Desktop.h"
#include "window/Notes.h"

namespace ateliq
{
namespace
{

constexpr auto saveTitle = "Save Recording...";
constexpr auto captureFailure = "NB: Could not record the impulse response.";
constexpr auto extension = ".wav";

/// Whatever goes wrong, the target is either the whole recording or what it was before.
bool copy (const juce::File& recorded, const juce::File& target)
{
    const juce::MemoryMappedFile bytes (recorded, juce::MemoryMappedFile::readOnly);

    // An empty file or one that cannot be mapped has no data, and counts as a failure before the
    // target is touched.
    return bytes.getData() != nullptr
           && platform::replaceFile (target, { static_cast<const char*> (bytes.getData()), bytes.getSize() }).wasOk();
}

void reveal (const juce::File& file)
{
    openWithDesktop (file.getParentDirectory().getFullPathName());
}

} // namespace

Recording::Recording (PluginAudioProcessor& processorToUse, Code::Component& panel, juce::Component& windowToUse)
    : processor (processorToUse),
      codePanel (panel),
      window (windowToUse)
{
}

Recording::~Recording()
{
    // The next window would know nothing of this take, and nobody could stop it.
    if (isCapturing())
        endTake().file.deleteFile();
    else if (isRecording())
        unsaved.try_emplace (endTake().file);

    // There is no window left to ask in. They all lie in the same folder.
    if (! unsaved.empty())
        reveal (unsaved.begin()->first);
}

void Recording::startRecording()
{
    if (processor.startRecording (beginTake ("RecordedOutput")))
        take = Take::recording;
    else
        showNote (codePanel, "NB: Could not start recording.");
}

void Recording::stopRecording()
{
    if (! isRecording())
        return;

    const auto ended = endTake();
    // Listed before any question is put, so that the destructor finds it if the window closes
    // without an answer.
    unsaved.try_emplace (ended.file);

    if (ended.isWhole)
        return askWhereToSave (ended.file);

    warnings.ask (saveTitle, "Part of the recording is missing, because the disk was full or too slow. Save the rest?",
                  [this, recorded = ended.file] (bool wanted)
                  {
                      if (wanted)
                          askWhereToSave (recorded);
                      else
                          discard (recorded);
                  });
}

void Recording::askWhereToSave (const juce::File& recorded)
{
    const auto onChoice = [this, recorded] (std::optional<juce::File> target)
    {
        if (target)
            save (recorded, *target);
        else
            discard (recorded);
    };

    // save and discard erase this entry, and with it the dialog that is just calling back.
    // SaveDialog::finish moves the callback out of the dialog first, so the captured path outlives
    // it.
    unsaved[recorded].emplace (window, saveTitle, extension, onChoice);
}

void Recording::plotImpulseResponse()
{
    if (! processor.startImpulseCapture (beginTake ("ImpulseResponse")))
        return showNote (codePanel, captureFailure);

    take = Take::capture;
    codePanel.getStatusBar().setTextToDisplay ("Recording impulse response...");
}

void Recording::stopCapture()
{
    if (! isCapturing())
        return;

    // Read before endTake, as stopping the processor may change it.
    const auto state = processor.getRecordingState();
    const auto captured = endTake();

    if (! captured.isWhole)
    {
        showNote (codePanel, captureFailure);
    }
    else if (state != RecordingState::impulseRequested)
    {
        // An effect that never falls silent is stopped by hand, and the plot is of what it did until then.
        const auto hasEnded = state == RecordingState::impulseComplete;
        codePanel.getStatusBar().showMessage (
            hasEnded ? "Recording impulse response... complete." : "Recording impulse response... stopped.", 3000);
        // Has to be done with the file on return, as it is deleted below.
        codePanel.plotImpulseResponse (captured.file);
    }
    else
    {
        // The impulse was still only requested, so there is nothing to plot and just the status
        // text is cleared.
        codePanel.getStatusBar().setTextToDisplay ({});
    }

    captured.file.deleteFile();
}

bool Recording::isCaptureComplete() const
{
    return isCapturing() && processor.getRecordingState() == RecordingState::impulseComplete;
}

juce::File Recording::beginTake (const juce::String& name)
{
    // Each of these returns at once unless its own kind of take is running.
    stopRecording();
    stopCapture();

    // A fresh name, as earlier recordings may still lie there unsaved.
    recordingFile = platform::temporaryFolder().getNonexistentChildFile (name, extension);
    return recordingFile;
}

Recording::EndedTake Recording::endTake()
{
    take = Take::none;
    return { std::exchange (recordingFile, {}), processor.stopRecording() };
}

void Recording::discard (const juce::File& recorded)
{
    unsaved.erase (recorded);
    recorded.deleteFile();
}

void Recording::save (const juce::File& recorded, const juce::File& target)
{
    unsaved.erase (recorded);

    // Choosing the recording's own file, even through a link, must not reach the copy, whose
    // success deletes that file.
    if (const auto place = platform::resolveLinks (target); place && place == platform::resolveLinks (recorded))
        return reveal (recorded);

    if (copy (recorded, target))
    {
        recorded.deleteFile();
        reveal (target);
    }
    else
    {
        warnings.showWarning (saveTitle, "Could not save to location\n(" + target.getFullPathName() + ").");
        // The copy failed, so the recording is kept and its folder shown.
        reveal (recorded);
    }
}

} // namespace ateliq
