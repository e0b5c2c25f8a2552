#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

struct xcb_connection_t;

namespace ateliq::platform
{

/// The host's top-level X11 window around one of ours. Positions and sizes are in pixels.
///
/// It talks to the server through a connection of its own, and through XCB: there an error is a result, whereas Xlib
/// hands it to one handler for the whole process, which is the host's and by default ends it.
class HostFrame
{
public:
    /// Takes the native handle of our window. Without a display or without that window, there is no frame.
    explicit HostFrame (void* window);

    /// While the frame is full screen, where our window has its top left corner.
    /// The server is asked only after one of these windows has changed, so this is cheap to call often.
    std::optional<juce::Point<int>> pollFullScreen();

    /// Whether the keyboard focus is anywhere inside the frame.
    bool isActive();

    /// Gives our window the keys, for a click on it that has just come. Returns once the server has done so.
    ///
    /// A window manager hands the keys to the host when the frame is clicked, also on a click on our window, and the
    /// host may take them after we have handled the click. Its claim bears the click's time, and the server leaves
    /// the keys with a claim of a later millisecond.
    void takeFocus();

    /// Whether the mouse is inside the frame but not on our window. The title bar is outside.
    bool isPointerOverHost();

    /// The width and height from our window's top left corner to the frame's bottom right.
    std::optional<juce::Point<int>> getRoom();

    /// Asks the window manager for a frame with that much room.
    void setRoom (juce::Point<int>);

private:
    using Id = std::uint32_t;

    bool takeEvents();
    std::uint32_t readClock();
    std::optional<juce::Point<int>> findFullScreenCorner();
    Id findFrameOf (Id);
    std::optional<juce::Rectangle<int>> getArea (Id);
    bool isManaged (Id);
    bool isFullScreen (Id);
    Id getParent (Id);
    Id getAtom (std::string_view name);

    std::unique_ptr<xcb_connection_t, void (*) (xcb_connection_t*)> connection;
    const Id window, managedAtom, stateAtom, fullScreenAtom, clock;
    std::optional<juce::Point<int>> corner;
    Id focusWindow = 0;
    bool active = false;

    /// Whether events came while the clock was read.
    bool changedMeanwhile = false;
};

} // namespace ateliq::platform
