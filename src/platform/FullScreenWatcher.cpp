/*
 * Keeps the last known corner and looks for it again only when the server has reported a change.
 * `poll` drains the event queue; after a change it walks from the watched window up through its
 * parents, subscribing to each one it visits, until one is full screen. The constructor makes the
 * first walk, which also sets up the first subscriptions.
 */
#include "platform/FullScreenWatcher.h"

#include <algorithm>
#include <cstdlib>
#include <span>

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

} // namespace

// Members are initialised in the order of their declaration, and the walk for `corner` needs the
// connection, the window and both atoms, so `corner` must stay last.
FullScreenWatcher::FullScreenWatcher (void* windowToWatch)
    : connection (xcb_connect (nullptr, nullptr), xcb_disconnect),
      window (static_cast<Id> (reinterpret_cast<std::uintptr_t> (windowToWatch))),
      stateAtom (getAtom ("_NET_WM_STATE")),
      fullScreenAtom (getAtom ("_NET_WM_STATE_FULLSCREEN")),
      corner (findFullScreenCorner())
{
}

std::optional<juce::Point<int>> FullScreenWatcher::poll()
{
    if (takeEvents())
        corner = findFullScreenCorner();

    return corner;
}

bool FullScreenWatcher::takeEvents()
{
    constexpr auto error = 0;
    auto changed = false;

    // Type 0 is an error, such as one for subscribing to a window that has gone. Counted as a
    // change, it could set off the same failing walk at every poll.
    while (const auto event = own (xcb_poll_for_event (connection.get())))
        changed |= event->response_type != error;

    return changed;
}

std::optional<juce::Point<int>> FullScreenWatcher::findFullScreenCorner()
{
    // Hosts and window managers move windows to new parents at any time, so each look subscribes afresh.
    constexpr std::uint32_t changes = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

    for (auto holder = window; holder != XCB_NONE; holder = getParent (holder))
    {
        // Subscribing comes before reading the state, so that a change between the two still
        // brings an event.
        xcb_change_window_attributes (connection.get(), holder, XCB_CW_EVENT_MASK, &changes);

        if (isFullScreen (holder))
            return getCorner();
    }

    return std::nullopt;
}

std::optional<juce::Point<int>> FullScreenWatcher::getCorner()
{
    auto* x = connection.get();
    const auto geometry = own (xcb_get_geometry_reply (x, xcb_get_geometry (x, window), nullptr));

    if (geometry == nullptr)
        return std::nullopt;

    // A geometry's own position is relative to the parent, so the window's origin is translated to
    // the root instead: without borders, a window at (10, 20) in a parent at (100, 50) gives (110,
    // 70).
    const auto request = xcb_translate_coordinates (x, window, geometry->root, 0, 0);
    const auto onScreen = own (xcb_translate_coordinates_reply (x, request, nullptr));
    return onScreen != nullptr ? std::optional (juce::Point<int> (onScreen->dst_x, onScreen->dst_y)) : std::nullopt;
}

bool FullScreenWatcher::isFullScreen (Id candidate)
{
    constexpr auto mostStates = 64;
    const auto request = xcb_get_property (connection.get(), false, candidate, stateAtom, XCB_ATOM_ATOM, 0, mostStates);
    const auto reply = own (xcb_get_property_reply (connection.get(), request, nullptr));

    // A window without the property answers with format 0; only 32-bit items can be read as atoms.
    if (reply == nullptr || reply->format != 32)
        return false;

    const std::span states (static_cast<const Id*> (xcb_get_property_value (reply.get())), reply->value_len);
    return std::find (states.begin(), states.end(), fullScreenAtom) != states.end();
}

FullScreenWatcher::Id FullScreenWatcher::getParent (Id child)
{
    const auto tree = own (xcb_query_tree_reply (connection.get(), xcb_query_tree (connection.get(), child), nullptr));
    // A parent that is the root counts as none, which ends the walk below the root window.
    return tree == nullptr || tree->parent == tree->root ? XCB_NONE : tree->parent;
}

FullScreenWatcher::Id FullScreenWatcher::getAtom (std::string_view name)
{
    const auto request =
        xcb_intern_atom (connection.get(), false, static_cast<std::uint16_t> (name.size()), name.data());
    const auto reply = own (xcb_intern_atom_reply (connection.get(), request, nullptr));
    return reply == nullptr ? XCB_NONE : reply->atom;
}

} // namespace ateliq::platform
