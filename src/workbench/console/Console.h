#pragma once

#include "toolchain/TextEncoding.h"
#include "workbench/console/ConsoleInput.h"
#include "workbench/console/ConsoleOutput.h"
#include "workbench/console/PendingText.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string_view>

namespace ateliq::Code
{

class Builder;
class Debugger;

/// The text pane for what the mini plugin, the compiler and the debugger print, over a command line for the debugger.
///
/// A mini plugin can print in every block, so the console switches itself off, with a message, when text comes too
/// often, in too large amounts, or takes too long to show. Message thread only, except for `post`.
class Console : public juce::Component
{
public:
    /// Which tab the console sits in.
    enum class Mode { None, Output, Errors, Debug };

    /// Gives the time in milliseconds.
    using Clock = std::function<double()>;

    explicit Console (Clock = juce::Time::getMillisecondCounterHiRes);

    /// Queues text for the next `update`. For the audio thread: it neither allocates nor waits for drawing.
    void post (std::string_view text) noexcept;

    /// Shows what has been posted, and returns whether there was anything.
    bool update();

    /// Drops what has been posted and not yet shown.
    void discardPending();

    /// Shows the mini plugin's text, unless the console is off.
    void addOutput (const juce::String& text);

    /// Takes the debugger's output away and shows it without its spare prompts, unless the console is off.
    void addOutput (Builder& debuggerToRead);

    /// Takes a build's output away and shows it in place of all else.
    void setOutput (Builder&);

    /// Empties the pane and switches the console on again.
    void clear();

    /// Whether more of the mini plugin's text, shown now, would count as too often.
    bool isTooSoon() const;

    void resized() override;

    Mode mode = Mode::None;
    Debugger* debugger = nullptr; ///< Where typed commands go.

    ConsoleOutput output;
    ConsoleInput input;

private:
    void show (const juce::String& text);
    void switchOff (const juce::String& reason);

    const Clock clock;
    std::atomic<bool> enabled { true };
    PendingText pending;
    Utf8Decoder decoder;
    std::optional<double> lastOutputTime;
};

} // namespace ateliq::Code
