#include "window/WindowFixture.h"

#include "support/Alerts.h"
#include "support/Files.h"
#include "support/FullDisk.h"
#include "support/Pasting.h"
#include "support/ScopedVariable.h"
#include "support/ScratchHome.h"
#include "support/Screenshot.h"
#include "support/SoundFiles.h"
#include "workbench/graph/ImpulsePlot.h"

namespace ateliq
{
namespace
{

constexpr auto saveTitle = "Save Recording...";

/// The desktop's programs are scripts in a folder of the test's, which is all that the search path leads to.
struct RecordingTest : test::WindowFixture
{
    RecordingTest()
    {
        programs.createDirectory();
        // The search path leads to nothing else, so the real setsid is linked in for starting the
        // scripts. There is no zenity until a test installs one, and the save then falls to JUCE's
        // browser.
        juce::File ("/usr/bin/setsid").createSymbolicLink (programs.getChildFile ("setsid"), true);
        // Writes down the folder it is given, which isRevealed reads back.
        install ("xdg-open", R"(echo "$1" > "$HOME/revealed")");
        open();
    }

    void install (const juce::String& name, const juce::String& script)
    {
        test::writeScript (programs.getChildFile (name), script);
    }

    TransportRow& row() { return window->transport; }

    /// Records ten blocks, and ends with that button.
    void record (juce::Button& end)
    {
        click (row().recordButton);
        EXPECT_TRUE (row().recordButton.getToggleState());

        for (auto block = 0; block < 10; ++block)
            runBlock (0.5f);

        click (end);
        EXPECT_FALSE (row().recordButton.getToggleState());
    }

    /// Works JUCE's file browser, which must be open. No name stands for Cancel.
    static void saveAs (const juce::String& name)
    {
        auto* box = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());
        ASSERT_NE (box, nullptr);

        for (auto* child : box->getContentComponent()->getChildren())
            if (auto* files = dynamic_cast<juce::FileBrowserComponent*> (child))
                files->setFileName (name);

        test::saveScreenshot (*box, "window-save-dialog");
        // JUCE hands the result to the waiting callback by a message, so what follows from the
        // answer has happened only after the messages are delivered.
        box->exitModalState (name.isEmpty() ? 0 : 1);
        test::deliverMessages();
    }

    // A take waits here until it is saved or cancelled, so an empty list means that nothing was
    // left behind.
    static juce::Array<juce::File> temporaryTakes()
    {
        return juce::File::getSpecialLocation (juce::File::tempDirectory)
            .findChildFiles (juce::File::findFiles, false, "*.wav");
    }

    static void expectTheRecording (const juce::File& file)
    {
        ASSERT_TRUE (file.existsAsFile());
        const auto reader = test::openSound (file);
        ASSERT_NE (reader, nullptr);

        juce::Range<float> levels;
        reader->readMaxLevels (0, reader->lengthInSamples, &levels, 1);
        // Fits a take made by record: ten whole blocks, with none missing at the end.
        EXPECT_EQ (reader->lengthInSamples, 10 * blockSize);
        // The 0.5 fed in comes out of the effect as 0.25. This is the lowest level in the whole
        // file, so a single silent sample would pull it down to 0.
        EXPECT_NEAR (levels.getStart(), 0.25f, 0.001f);
    }

    static bool isRevealed (const juce::File& file)
    {
        const auto folder = file.getParentDirectory().getFullPathName() + "\n";
        // The script runs in its own process and may finish later. Its echo adds the line break to
        // the folder's name.
        return test::waitUntil ([&] { return test::home().getChildFile ("revealed").loadFileAsString() == folder; });
    }

    const juce::File programs = test::home().getChildFile ("bin"), take = test::home().getChildFile ("take.wav");
    // Must be declared after programs, whose path it uses. It is in force before the constructor
    // opens the window.
    const test::ScopedVariable searchPath { "PATH", programs.getFullPathName() };
};

TEST_F (RecordingTest, SavesThroughOurOwnBrowserWhereTheDesktopHasNoDialog)
{
    record (row().recordButton);
    // Cancelling drops the take.
    saveAs ({});
    EXPECT_TRUE (temporaryTakes().isEmpty());

    take.replaceWithText ("older");
    record (row().stopButton);
    // The name gets its ".wav" before the browser looks for an older file, or there would be no
    // question here. Cancel leads back to the browser, which the next saveAs needs to find open.
    saveAs ("take");
    answer (saveTitle, "Cancel");
    EXPECT_EQ (take.loadFileAsString(), "older");

    saveAs ("take.wav");
    answer (saveTitle, "OK");
    expectTheRecording (take);
    EXPECT_TRUE (temporaryTakes().isEmpty());
    EXPECT_TRUE (isRevealed (take));
}

TEST_F (RecordingTest, OurBrowsersNameAndFolderTakeAPasteThatIsNotUtf8WithReplacements)
{
    record (row().recordButton);
    auto* box = juce::Component::getCurrentlyModalComponent();
    ASSERT_NE (box, nullptr);

    // The folder's box opens its field only when the user starts to edit it.
    std::vector<juce::TextEditor*> fields;
    const std::function<void (juce::Component&)> collect = [&] (juce::Component& component)
    {
        // The editor becomes a child of the box when it is shown, so this has to come before the
        // walk through the children.
        if (auto* pathBox = dynamic_cast<juce::ComboBox*> (&component))
            pathBox->showEditor();

        if (auto* field = dynamic_cast<juce::TextEditor*> (&component))
            fields.push_back (field);

        for (auto* child : component.getChildren())
            collect (*child);
    };

    collect (*box);
    ASSERT_EQ (fields.size(), 2u);

    for (auto* field : fields)
        test::expectPastesAsTheEditorShowsThem (*field);

    // The folder's field holds the keys until the user leaves it.
    for (auto* field : fields)
        if (dynamic_cast<juce::Label*> (field->getParentComponent()) != nullptr)
            field->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));

    test::deliverMessages();
    saveAs ({});
}

TEST_F (RecordingTest, SavesThroughTheDesktopsDialogUnlessThatBreaks)
{
    install ("zenity", "echo \"$HOME/take.wav\"");
    record (row().recordButton);
    // No browser opens here. The folder is shown after the save, so waiting for it also waits for
    // the file.
    ASSERT_TRUE (isRevealed (take));
    expectTheRecording (take);

    install ("zenity", "exit 127");
    record (row().recordButton);
    // The broken dialog is noticed when its process ends, so the browser may take a moment to
    // appear.
    ASSERT_TRUE (test::waitUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    saveAs ("second");
    expectTheRecording (take.getSiblingFile ("second.wav"));

    // A name that is not UTF-8, in which JUCE would read an overlong "/".
    install ("zenity", R"(printf '%s/take\300\257.wav\n' "$HOME")");
    record (row().recordButton);
    ASSERT_TRUE (test::waitUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    saveAs ("third");
    expectTheRecording (take.getSiblingFile ("third.wav"));
    // Read as a "/", the two bytes would make the name "take/.wav" and need a folder called
    // "take".
    EXPECT_FALSE (take.getSiblingFile ("take").exists());
}

TEST_F (RecordingTest, AFailedSaveLosesNeitherTheRecordingNorTheOlderFile)
{
    take.replaceWithText ("older");
    record (row().recordButton);
    saveAs ("take.wav");
    // The question about the older file is answered while the disk is full, so it is the copying
    // that fails. The dialog that follows has the same title.
    test::onFullDisk ([] { answer (saveTitle, "OK"); });

    answer (saveTitle, "OK"); // The warning
    EXPECT_EQ (take.loadFileAsString(), "older");
    // With no take left, the array would give an empty File, which fails the first check.
    expectTheRecording (temporaryTakes()[0]);
}

TEST_F (RecordingTest, ARecordingThatFilledTheDiskIsNotPassedOffAsWhole)
{
    click (row().recordButton);
    runBlock (0.5f);
    // The disk is full only while the take is being ended, so the browser can save what there is
    // afterwards. Its length is not checked, since part of it is missing.
    test::onFullDisk ([this] { click (row().stopButton); });

    EXPECT_TRUE (test::textOfOpenAlert().contains ("Part of the recording is missing"));
    answer (saveTitle, "OK");
    saveAs ("take");
    EXPECT_TRUE (take.existsAsFile());
}

TEST_F (RecordingTest, ClosingTheWindowEndsTheRecordingAndShowsWhereItIsKept)
{
    record (row().recordButton);
    // First the window closes with the browser open, and further down in the middle of a take.
    // Both times the take is kept.
    window.reset();
    test::deliverMessages();
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    expectTheRecording (temporaryTakes()[0]);
    EXPECT_TRUE (isRevealed (temporaryTakes()[0]));

    // The first round's note names the same folder and would satisfy the second check at once.
    test::home().getChildFile ("revealed").deleteFile();
    open();
    click (row().recordButton);
    window.reset();
    EXPECT_EQ (processor.getRecordingState(), RecordingState::idle);
    EXPECT_TRUE (isRevealed (temporaryTakes()[0]));
}

TEST_F (RecordingTest, PlotsAnImpulseResponseThatEndsByItselfOrWithStop)
{
    const auto isComplete = [this] { return status() == "Recording impulse response... complete."; };

    choose (row().audioSourceMenu, "Plot Impulse Response");
    EXPECT_EQ (row().playButton.getButtonText(), "Plot");

    click (row().playButton);
    EXPECT_EQ (status(), "Recording impulse response...");
    // Each look runs one more block, so the recording moves on until the response has ended by
    // itself.
    EXPECT_TRUE (test::waitUntil ([&] { return runBlock(), isComplete(); }));
    EXPECT_GE (window->codePanel.getTabs().indexOfTab ("Impulse"), 0);
    EXPECT_FALSE (row().playButton.getToggleState());

    click (row().playButton);

    // A steady input keeps the response from dying away, so it is still running after 400 blocks
    // and needs the stop button.
    for (auto block = 0; block < 400; ++block)
        runBlock (0.5f);

    tick();
    EXPECT_TRUE (row().playButton.getToggleState());
    click (row().stopButton);
    EXPECT_EQ (status(), "Recording impulse response... stopped.");
    EXPECT_EQ (processor.getRecordingState(), RecordingState::idle);

    // The response had not died away, and all of it is shown.
    auto& tabs = window->codePanel.getTabs();
    const auto& plot = dynamic_cast<Code::ImpulsePlot&> (*tabs.getTabContentComponent (tabs.indexOfTab ("Impulse")));
    // The last point lies at the full length of the 400 blocks in seconds.
    EXPECT_NEAR (plot.getPlot().series[0].back().x, 400.0 * blockSize / sampleRate, 0.01);
    EXPECT_TRUE (temporaryTakes().isEmpty());
}

TEST_F (RecordingTest, ATakeThatCannotStartLeavesNothingLit)
{
    // No recording can start at a sample rate of 0. With the impulse response as the source, the
    // play button starts one too, so both buttons are tried.
    processor.setRateAndBufferSizeDetails (0, 0);
    processor.prepareToPlay (0, blockSize);
    choose (row().audioSourceMenu, "Plot Impulse Response");

    for (auto* button : { &row().recordButton, &row().playButton })
    {
        click (*button);
        EXPECT_FALSE (button->getToggleState());
        EXPECT_TRUE (status().startsWith ("NB: Could not"));
        EXPECT_EQ (processor.getRecordingState(), RecordingState::idle);
    }
}

} // namespace
} // namespace ateliq
