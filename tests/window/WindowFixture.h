#pragma once

#include "support/Alerts.h"
#include "support/Blocks.h"
#include "support/Files.h"
#include "support/TestPlugins.h"
#include "support/Wait.h"
#include "toolchain/ProjectsFolder.h"
#include "window/PluginAudioProcessorEditor.h"

#include <gmock/gmock.h>

namespace ateliq::test
{

/// The real window on a prepared processor, worked with mouse events that take the way a real mouse's do.
class WindowFixture : public testing::Test
{
protected:
    static constexpr auto sampleRate = 48000.0;
    static constexpr auto blockSize = 256;

    explicit WindowFixture (IPlugin::Type edition = IPlugin::Type::effect) : processor (edition)
    {
        prepare (processor, sampleRate, blockSize);
        processor.setNonRealtime (true);
    }

    /// Closes the window that is open, and opens a new one as a host would. It has not ticked yet.
    void show()
    {
        window.reset();
        window = std::make_unique<PluginAudioProcessorEditor> (processor);
        window->setTopLeftPosition (40, 40);
        window->addToDesktop (0);
        window->setVisible (true);
    }

    /// Shows a window, waits for its welcome, and enlarges it to bring the transport row and the tabs into view.
    void open()
    {
        show();
        EXPECT_TRUE (waitUntil ([this] { return tick(), status().startsWith ("Welcome"); }));
        window->setSize (640, 310);
    }

    void tick()
    {
        deliverMessages();
        window->timerCallback();
    }

    TestEffect& effect() { return static_cast<TestEffect&> (*processor.plugin->getEffect()); }
    juce::String status() { return window->codePanel.getStatusBar().getText(); }

    /// Runs a block of steady input, and gives the output.
    juce::AudioBuffer<float> runBlock (float level = 0.0f)
    {
        return runThrough (processor, steadyBlock (level, level, blockSize));
    }

    /// Puts the pointer at a point of the window, with the left button up or down.
    void mouse (juce::Point<int> point, bool down)
    {
        auto& peer = *window->getPeer();
        const juce::ModifierKeys buttons (down ? juce::ModifierKeys::leftButtonModifier : 0);

        // Some of JUCE's widgets also ask where the real pointer is.
        if (! down && ! juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
            juce::Desktop::setMousePosition (window->localPointToGlobal (point));

        // A second apart, so that no two presses make a double click.
        mouseTime += 1000;
        juce::ModifierKeys::currentModifiers = buttons;
        peer.handleMouseEvent (juce::MouseInputSource::mouse,
                               peer.getComponent().getLocalPoint (window.get(), point.toFloat())
                                   * peer.getComponent().getDesktopScaleFactor(),
                               buttons, 0.0f, 0.0f, mouseTime);
    }

    juce::Point<int> centreOf (juce::Component& child)
    {
        return window->getLocalPoint (&child, child.getLocalBounds().getCentre());
    }

    void drag (juce::Point<int> from, juce::Point<int> to)
    {
        mouse (from, false);
        mouse (from, true);
        mouse (to, true);
        mouse (to, false);
    }

    void click (juce::Component& child) { drag (centreOf (child), centreOf (child)); }

    /// Picks the item with that text, at whatever depth of the list.
    static void choose (juce::ComboBox& list, const juce::String& text)
    {
        for (juce::PopupMenu::MenuItemIterator items (*list.getRootMenu(), true); items.next();)
            if (const auto& item = items.getItem(); item.text == text && item.itemID != 0)
                return list.setSelectedId (item.itemID, juce::sendNotificationSync);

        ADD_FAILURE() << "No item " << text;
    }

    /// Presses a button of the open dialog, which must have that title.
    static void answer (const juce::String& title, const juce::String& button, const juce::String& typed = {})
    {
        EXPECT_TRUE (textOfOpenAlert().startsWith (title)) << textOfOpenAlert();
        EXPECT_TRUE (answerAlert (button, typed));
    }

    static void writeProject (const juce::String& path)
    {
        writeText (GetSourceFolder().getChildFile (path + ".k"), "struct Mine : Effect {};");
    }

private:
    const juce::File projects = GetProjectFolder(), installed = installPlugin ("MyEffect");
    juce::int64 mouseTime = 0;

protected:
    PluginAudioProcessor processor;
    std::unique_ptr<PluginAudioProcessorEditor> window;
};

} // namespace ateliq::test
