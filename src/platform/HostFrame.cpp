#include "platform/HostFrame.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <utility>

#include <xcb/xcb.h>

namespace ateliq::platform
{
namespace
{

/// XCB's replies and events are the caller's to free. A request that failed has a null reply.
template <typename Reply>
auto own (Reply* reply)
{
    return std::unique_ptr<Reply, void (*) (void*)> (reply, std::free);
}

/// What XCB puts in an event's type for an error, and the flag that it adds for an event that another client sent.
constexpr std::uint8_t error = 0, sentByAClient = 0x80;

} // namespace

HostFrame::HostFrame (void* windowToWatch)
    : connection (xcb_connect (nullptr, nullptr), xcb_disconnect),
      window (static_cast<Id> (reinterpret_cast<std::uintptr_t> (windowToWatch))),
      managedAtom (getAtom ("WM_STATE")),
      stateAtom (getAtom ("_NET_WM_STATE")),
      fullScreenAtom (getAtom ("_NET_WM_STATE_FULLSCREEN")),
      clock (xcb_generate_id (connection.get())),
      corner (findFullScreenCorner())
{
    // Only events tell the server's time: this window's are those of the changes that we make to it.
    auto* x = connection.get();
    const std::uint32_t changes = XCB_EVENT_MASK_PROPERTY_CHANGE;

    if (! xcb_connection_has_error (x))
        xcb_create_window (x, XCB_COPY_FROM_PARENT, clock, xcb_setup_roots_iterator (xcb_get_setup (x)).data->root, 0,
                           0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &changes);
}

std::optional<juce::Point<int>> HostFrame::pollFullScreen()
{
    if (takeEvents())
        corner = findFullScreenCorner();

    return corner;
}

bool HostFrame::isActive()
{
    auto* x = connection.get();
    const auto reply = own (xcb_get_input_focus_reply (x, xcb_get_input_focus (x), nullptr));

    if (reply != nullptr && std::exchange (focusWindow, reply->focus) != reply->focus)
    {
        const auto frame = findFrameOf (window);
        active = frame != XCB_NONE && frame == findFrameOf (focusWindow);
    }

    return active;
}

void HostFrame::takeFocus()
{
    // The click came at this millisecond or before. A broken connection reads zero.
    const auto clicked = readClock();

    while (clicked != XCB_CURRENT_TIME && readClock() == clicked)
        continue;

    // A window that is not showing cannot take them, and the error is all there is to the reply.
    auto* x = connection.get();
    std::free (
        xcb_request_check (x, xcb_set_input_focus_checked (x, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME)));
}

bool HostFrame::isPointerOverHost()
{
    auto* x = connection.get();
    const auto pointer = own (xcb_query_pointer_reply (x, xcb_query_pointer (x, window), nullptr));
    const auto outer = getArea (findFrameOf (window)), inner = getArea (window);

    return pointer != nullptr && outer && inner && outer->contains (pointer->root_x, pointer->root_y)
           && ! inner->contains (pointer->root_x, pointer->root_y);
}

std::optional<juce::Point<int>> HostFrame::getRoom()
{
    const auto outer = getArea (findFrameOf (window)), inner = getArea (window);
    return outer && inner ? std::optional (outer->getBottomRight() - inner->getPosition()) : std::nullopt;
}

void HostFrame::setRoom (juce::Point<int> room)
{
    const auto frame = findFrameOf (window);
    const auto outer = getArea (frame), inner = getArea (window);

    if (! outer || ! inner)
        return;

    const auto size = inner->getPosition() - outer->getPosition() + room;
    const std::array values { size.x, size.y };

    xcb_configure_window (connection.get(), frame, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values.data());
    xcb_flush (connection.get());
}

bool HostFrame::takeEvents()
{
    auto changed = std::exchange (changedMeanwhile, false);

    while (const auto event = own (xcb_poll_for_event (connection.get())))
        changed |= event->response_type != error;

    return changed;
}

std::uint32_t HostFrame::readClock()
{
    auto* x = connection.get();
    xcb_change_property (x, XCB_PROP_MODE_APPEND, clock, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush (x);

    while (const auto event = own (xcb_wait_for_event (x)))
    {
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*> (event.get());

        if ((event->response_type & ~sentByAClient) == XCB_PROPERTY_NOTIFY && change->window == clock)
            return change->time;

        changedMeanwhile |= event->response_type != error;
    }

    return XCB_CURRENT_TIME;
}

std::optional<juce::Point<int>> HostFrame::findFullScreenCorner()
{
    // Hosts and window managers move windows to new parents at any time, so each look subscribes afresh.
    constexpr std::uint32_t changes = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

    for (auto holder = window; holder != XCB_NONE; holder = getParent (holder))
    {
        xcb_change_window_attributes (connection.get(), holder, XCB_CW_EVENT_MASK, &changes);

        if (isFullScreen (holder))
            if (const auto area = getArea (window))
                return area->getPosition();
    }

    return std::nullopt;
}

HostFrame::Id HostFrame::findFrameOf (Id inner)
{
    while (inner != XCB_NONE && ! isManaged (inner))
        inner = getParent (inner);

    return inner;
}

std::optional<juce::Rectangle<int>> HostFrame::getArea (Id target)
{
    auto* x = connection.get();
    const auto geometry = own (xcb_get_geometry_reply (x, xcb_get_geometry (x, target), nullptr));

    if (geometry == nullptr)
        return std::nullopt;

    const auto request = xcb_translate_coordinates (x, target, geometry->root, 0, 0);
    const auto onScreen = own (xcb_translate_coordinates_reply (x, request, nullptr));

    if (onScreen == nullptr)
        return std::nullopt;

    return juce::Rectangle<int> (onScreen->dst_x, onScreen->dst_y, geometry->width, geometry->height);
}

bool HostFrame::isManaged (Id candidate)
{
    const auto request = xcb_get_property (connection.get(), false, candidate, managedAtom, XCB_ATOM_ANY, 0, 0);
    const auto reply = own (xcb_get_property_reply (connection.get(), request, nullptr));
    return reply != nullptr && reply->type != XCB_NONE;
}

bool HostFrame::isFullScreen (Id candidate)
{
    constexpr auto mostStates = 64;
    const auto request = xcb_get_property (connection.get(), false, candidate, stateAtom, XCB_ATOM_ATOM, 0, mostStates);
    const auto reply = own (xcb_get_property_reply (connection.get(), request, nullptr));

    if (reply == nullptr || reply->format != 32)
        return false;

    const std::span states (static_cast<const Id*> (xcb_get_property_value (reply.get())), reply->value_len);
    return std::find (states.begin(), states.end(), fullScreenAtom) != states.end();
}

HostFrame::Id HostFrame::getParent (Id child)
{
    const auto tree = own (xcb_query_tree_reply (connection.get(), xcb_query_tree (connection.get(), child), nullptr));
    return tree == nullptr || tree->parent == tree->root ? XCB_NONE : tree->parent;
}

HostFrame::Id HostFrame::getAtom (std::string_view name)
{
    const auto request =
        xcb_intern_atom (connection.get(), false, static_cast<std::uint16_t> (name.size()), name.data());
    const auto reply = own (xcb_intern_atom_reply (connection.get(), request, nullptr));
    return reply == nullptr ? XCB_NONE : reply->atom;
}

} // namespace ateliq::platform
