/*
 * Gathers the mini plugin's, the debugger's and the compiler's text in one pane and cuts the flow
 * off when it costs too much. Posted bytes wait in `pending` until `update` decodes them and hands
 * them to the `addOutput` that checks the interval. The debugger's text goes straight to `show`,
 * which times the adding. Whichever limit is passed clears `enabled`, and from then on `post` and
 * `show` drop their text until `clear`.
 */
#include "workbench/console/Console.h"

#include "toolchain/Builder.h"
#include "toolchain/Debugger.h"

namespace ateliq::Code
{
namespace
{

constexpr double shortestIntervalMs = 10.0;
constexpr double longestShowMs = 100.0;
constexpr int inputHeight = 20;

juce::String withoutSparePrompts (const juce::String& conversation)
{
    const juce::String prompt (ConsoleInput::prompt);
    const auto text = conversation.removeCharacters ("\r").replace ("(lldb) (lldb)", "(lldb)");

    // The prompt that waits for the next command is dropped, since the input line paints one of
    // its own.
    return text.endsWith (prompt) ? text.dropLastCharacters (prompt.length()) : text;
}

} // namespace

Console::Console (Clock clockToUse) : clock (std::move (clockToUse))
{
    addAndMakeVisible (output);
    addAndMakeVisible (input);

    input.onCommand = [this] (const juce::String& command)
    {
        if (debugger != nullptr)
            debugger->input (command);
    };
}

void Console::post (std::string_view text) noexcept
{
    if (enabled)
        pending.append (text);
}

bool Console::update()
{
    const auto bytes = pending.take();

    if (bytes.empty())
        return false;

    addOutput (decoder.decode (bytes));

    // A full queue means that `append` may have had to drop text.
    if (bytes.size() == PendingText::capacity)
        switchOff ("too much text");

    return true;
}

void Console::discardPending()
{
    pending.take();
    // Nothing the decoder may still hold from the dropped bytes can then run into later text.
    decoder = {};
}

void Console::addOutput (const juce::String& text)
{
    if (! enabled || text.isEmpty())
        return;

    // After an output at 100 ms, text at 109 ms is too soon and text at 110 ms is not. Text that
    // comes too soon is lost, because `show` finds the console off.
    if (isTooSoon())
        switchOff ("too many outputs");

    lastOutputTime = clock();
    show (text);
}

bool Console::isTooSoon() const
{
    return lastOutputTime && clock() - *lastOutputTime < shortestIntervalMs;
}

void Console::addOutput (Builder& debuggerToRead)
{
    // This is not counted as an output: it shares its tick with the mini plugin's text, and that is nobody's fault.
    show (withoutSparePrompts (std::exchange (debuggerToRead.output, {})));
}

void Console::show (const juce::String& text)
{
    if (! enabled || text.isEmpty())
        return;

    const auto start = clock();
    output.add (text);

    if (clock() - start > longestShowMs)
        switchOff ("too slow");
}

void Console::switchOff (const juce::String& reason)
{
    // The exchange lets the message appear once, however many limits are passed.
    if (enabled.exchange (false))
        output.add ("\n[ERROR: Disabling output - " + reason + " to process in realtime]");
}

void Console::setOutput (Builder& builder)
{
    // `enabled` is not asked here, so a build's errors appear even while the console is off.
    output.clear();
    output.add (std::exchange (builder.output, {}));

    // The first error is the one to read: the others often follow from it.
    output.setViewPosition (0, 0);
}

void Console::clear()
{
    output.clear();
    enabled = true;
}

void Console::resized()
{
    auto area = getLocalBounds();
    input.setBounds (area.removeFromBottom (inputHeight));
    output.setBounds (area);
}

} // namespace ateliq::Code
