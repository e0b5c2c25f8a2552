#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

struct xcb_connection_t;

namespace ateliq::platform
{

/// Follows the full-screen state of whichever X11 window holds a given one.
///
/// It talks to the server through a connection of its own, and through XCB: there an error is a result, whereas Xlib
/// hands it to one handler for the whole process, which is the host's and by default ends it.
class FullScreenWatcher
{
public:
    /// Takes the native handle of a window. Without a display or without that window, it is never full screen.
    explicit FullScreenWatcher (void* window);

    /// While the holding window is full screen, where the watched one has its top left corner, in pixels.
    /// The server is asked only after one of these windows has changed, so this is cheap to call often.
    std::optional<juce::Point<int>> poll();

private:
    using Id = std::uint32_t;

    bool takeEvents();
    std::optional<juce::Point<int>> findFullScreenCorner();
    std::optional<juce::Point<int>> getCorner();
    bool isFullScreen (Id);
    Id getParent (Id);
    Id getAtom (std::string_view name);

    std::unique_ptr<xcb_connection_t, void (*) (xcb_connection_t*)> connection;
    const Id window, stateAtom, fullScreenAtom;
    std::optional<juce::Point<int>> corner;
};

} // namespace ateliq::platform
