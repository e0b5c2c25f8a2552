/*
 * Plays host and user to one plug-in at the same time, so that the stress tests meet its real
 * concurrency. Three threads process audio, work the parameters and save the state from
 * construction until destruction, while the caller's thread handles the window, picks projects and
 * steps through builds. The audio thread passes its result to listen() through two atomics, and
 * pickLock keeps a pick of a project out of the gap between a save and its restore. Builds advance
 * through calls to the window's timerCallback().
 */
#include "stress/Instance.h"

#include "support/Blocks.h"
#include "support/Files.h"
#include "support/Pixels.h"
#include "support/Wait.h"
#include "toolchain/ProjectsFolder.h"

#include <gtest/gtest.h>

namespace ateliq::test
{
namespace
{

using namespace std::chrono_literals;

constexpr auto sampleRate = 48000.0;
constexpr auto largestBlock = 512;

} // namespace

int rounds (int shortRun, int longRun)
{
    // Only the variable's presence counts, so even an empty value or "0" asks for the long run.
    return std::getenv ("ATELIQ_LONG_RUN") != nullptr ? longRun : shortRun;
}

Instance::Instance()
    : processor (IPlugin::Type::effect,
                 [] (auto& owner) { return std::make_unique<PluginAudioProcessorEditor> (owner); })
{
    // This has to come before the threads start, as the first of them processes a block at once.
    prepare (processor, sampleRate, largestBlock);

    for (const auto work : { &Instance::runBlocks, &Instance::workParameters, &Instance::saveAndRestore })
        threads.emplace_back (std::bind_front (work, this));
}

Instance::~Instance()
{
    // The threads are still running while the window closes. They are the last member and so are
    // destroyed first, which stops and joins them before the lock, the atomics and the processor
    // go.
    closeWindow();
}

//== The host's threads ================================================================================================

void Instance::runBlocks (std::stop_token stop)
{
    constexpr auto blocksBetweenRestarts = 100;

    juce::AudioBuffer<float> buffer (2, largestBlock);
    juce::MidiBuffer midi;

    for (juce::Random random (1); ! stop.stop_requested(); std::this_thread::sleep_for (2ms))
    {
        // From 1 to 512 samples. The last argument keeps the memory allocated for the largest
        // block, so changing the size does not allocate.
        buffer.setSize (2, 1 + random.nextInt (largestBlock), false, false, true);

        for (const auto channel : { 0, 1 })
            std::fill_n (buffer.getWritePointer (channel), buffer.getNumSamples(), 1.0f);

        processor.processBlock (buffer, midi);
        // Stored before the count goes up, since listen() takes a higher count as a sign that the
        // output is there.
        output = buffer.getSample (0, 0);

        if (++blocks % blocksBetweenRestarts == 0)
        {
            // Done between two blocks on the same thread, so this never overlaps with
            // processBlock() here.
            processor.releaseResources();
            processor.prepareToPlay (sampleRate, largestBlock);
        }
    }
}

void Instance::workParameters (std::stop_token stop)
{
    for (juce::Random random (2); ! stop.stop_requested(); std::this_thread::sleep_for (500us))
    {
        // Needs a processor with at least eight parameters. The fixed seed repeats the same
        // choices in each run, though not their timing against the other threads.
        auto& parameter = *processor.getParameters()[random.nextInt (8)];
        parameter.setValue (random.nextFloat());
        parameter.getName (32);
        parameter.getText (parameter.getDefaultValue(), 32);

        const auto value = parameter.getValue();
        EXPECT_TRUE (0.0f <= value && value <= 1.0f) << value;

        // The number just past the last program gets through as well. With three programs, 0 to 3
        // pass, which is four draws in 64.
        if (const auto program = random.nextInt (64); program <= processor.getNumPrograms())
        {
            processor.setCurrentProgram (program);
            processor.getProgramName (program);
        }
    }
}

void Instance::saveAndRestore (std::stop_token stop)
{
    for (; ! stop.stop_requested(); std::this_thread::sleep_for (3ms))
    {
        const std::scoped_lock noPickMeanwhile (pickLock);
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        EXPECT_TRUE (SavedState::read (state.getData(), (int) state.getSize()).has_value());
        processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    }
}

// Waits for two more blocks, because one may already be under way. If the count is 10 while the
// eleventh block runs, only the twelfth is sure to have begun after the call.
float Instance::listen()
{
    // Without the message loop, so that nothing is loaded or unloaded meanwhile.
    for (const auto enough = blocks + 2; blocks < enough;)
        std::this_thread::sleep_for (200us);

    return output;
}

//== The user ==========================================================================================================

void Instance::showWindow()
{
    // The caller owns the editor that JUCE returns. The cast holds because the constructor's
    // factory makes this very type.
    window.reset (static_cast<PluginAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    window->addToDesktop (0);
    window->setVisible (true);
}

void Instance::openWindow()
{
    showWindow();
    window->showCode (true, false);
    EXPECT_TRUE (waitUntil ([this] { return status().startsWith ("Welcome"); }));
}

void Instance::closeWindow()
{
    // The processor must forget the editor before it is deleted, or it would keep a dangling
    // pointer to it.
    if (window != nullptr)
        processor.editorBeingDeleted (window.get());

    window.reset();
}

void Instance::chooseProject (const juce::String& path)
{
    const std::scoped_lock notBetweenSaveAndRestore (pickLock);
    auto& list = window->settings.projectList;

    // Item IDs start at 1, as 0 means no selection in a JUCE combo box. The synchronous
    // notification runs the whole change of project while the lock is still held.
    for (auto id = 1; id <= list.getNumItems(); ++id)
        if (list.getItemPath (id) == path)
            return list.setSelectedId (id, juce::sendNotificationSync);

    ADD_FAILURE() << "There is no project " << path;
}

// The current tab must hold a code editor; on another kind of tab the cast throws std::bad_cast.
Code::Editor& Instance::editor() const
{
    return dynamic_cast<Code::Editor&> (*window->codePanel.getTabs().getCurrentContentComponent());
}

bool Instance::finishBuild()
{
    const auto isOver = [this]
    {
        window->timerCallback();
        // A failed or dropped build ends the wait too, so the status is checked again below.
        // Running out of time also gives false.
        return status() == "Build successful." || ! window->codePanel.isBuilding();
    };

    // Opening another project drops the build, and leaves neither errors nor a status.
    return waitUntil (isOver, 4min) && ! window->codePanel.errors() && status() == "Build successful.";
}

bool Instance::build()
{
    window->codePanel.rebuild();
    return finishBuild();
}

void Instance::buildUpTo (const juce::String& step)
{
    // Without the message loop, as a tick of the window's own timer could take the build past that step unseen.
    for (window->codePanel.rebuild(); window->codePanel.isBuilding(); std::this_thread::sleep_for (2ms))
    {
        window->timerCallback();

        // Success ends the loop as well, so a build that has slipped past the step fails the
        // expectation below.
        if (status() == step || status() == "Build successful.")
            break;
    }

    EXPECT_EQ (status(), step) << errors();
}

juce::String Instance::errors() const
{
    return window->codePanel.errors() ? window->codePanel.getConsole().output.getText() : juce::String();
}

juce::String sourceWithFactor (float factor)
{
    // The factor is written with three decimals, so 0.25 becomes 0.250 and finer differences are
    // rounded away.
    return "#include <brumo.h>\n"
           "struct Mine : Effect\n"
           "{\n"
           "    Control unused = Knob (\"Unused\", 0, 1, 0.5);\n"
           "    void process() { out = in * "
           + juce::String (factor, 3) + "; }\n};\n";
}

juce::File writeProject (const juce::String& name, float factor)
{
    // The struct is renamed to match the file, which lets several such projects stand side by
    // side.
    return writeText (GetSourceFolder().getChildFile (name + ".k"), sourceWithFactor (factor).replace ("Mine", name));
}

void paintWindows()
{
    const auto& desktop = juce::Desktop::getInstance();

    for (auto index = 0; index < desktop.getNumComponents(); ++index)
        picture (*desktop.getComponent (index));
}

void click (juce::Button& button)
{
    // Calls the handler directly, so it has finished on return. The button must have one, as
    // calling an empty std::function throws.
    button.onClick();
}

} // namespace ateliq::test
