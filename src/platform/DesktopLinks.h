#pragma once

#include "platform/Descriptor.h"

#include <juce_events/juce_events.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace ateliq::platform
{

/// The longest link that a window takes. A longer one is dropped whole rather than cut.
constexpr std::size_t longestLink = 1023;

/// True for what a window takes from the rest of the desktop: one "brumo://" link in UTF-8 of at most `longestLink`
/// bytes.
bool isDesktopLink (std::string_view);

/// The folder through which the open windows of this user take links: `effect-ateliq` in `$XDG_RUNTIME_DIR`, or in
/// /tmp with the user's id where that is not set. It is made if need be. Nothing when it cannot be had, or when what
/// is there is not a folder of this user's that only this user can open.
std::optional<std::filesystem::path> findLinksFolder();

/// Takes the links that other programs of this user hand to one window, for as long as it exists, through a socket
/// of its own in the links folder. The socket's name tells the senders which window was opened last, and in which
/// process.
///
/// A thread of its own listens, so neither the message thread nor the audio thread ever waits for a sender.
class LinkListener final : private juce::AsyncUpdater
{
public:
    /// Starts listening. The message thread is given the newest link that has come since it was last called, so a
    /// burst of links comes down to its last one.
    explicit LinkListener (std::function<void (const std::string&)> onLink);

    /// Stops listening and takes the socket away.
    ~LinkListener() override;

    /// False where there is no links folder, or no socket could be made in it.
    bool isListening() const { return static_cast<bool> (socket); }

    const std::filesystem::path& getPath() const { return path; }

private:
    void listen();
    void take (int connection);
    void handleAsyncUpdate() override;

    const std::function<void (const std::string&)> onLink;
    std::filesystem::path path;
    Descriptor socket, stopSignal;

    std::mutex newestLock;
    std::string newest;

    std::thread listener;
};

/// Hands the link to the window that was opened last and is still there, in any process of this user. False when
/// the link is not one that a window takes, or when no window took it.
bool sendLink (std::string_view link);

/// For a program that opens a window of its own unless another window takes its link. Of such programs that start at
/// once, one at a time asks for a window; the one that finds none takes links from that moment, for the window that it
/// is about to open, so that those after it hand it their links rather than open more windows; one that keeps its turn
/// for more than a few seconds is not waited for. Nothing when a window took the link. Otherwise, and always for what
/// is not a link that a window takes (an empty one, say), a listener: one that does not listen where `LinkListener`
/// cannot.
std::unique_ptr<LinkListener> sendLinkOrListen (std::string_view link, std::function<void (const std::string&)> onLink);

} // namespace ateliq::platform
