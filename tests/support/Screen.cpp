/*
 * Looks at the X server through a connection of its own, as a separate client would, to find
 * windows, capture pixels and name the focus. The helpers each ask about one window, and the
 * public methods combine them, mostly starting from the root window. Since other programs may
 * close windows between two requests, the helpers report a vanished window as an empty result.
 */
#include "support/Screen.h"

#include "platform/XErrors.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ateliq::test
{
namespace
{

/// Where a window stands among the others: nothing for one that has gone.
struct Place
{
    // Zero also ends the climb in describeFocus when a window has gone.
    Window parent = 0;
    std::vector<Window> children;
};

// The children come in stacking order, bottom first, and getTopLevelWindows passes that order on.
Place placeOf (Display* display, Window window)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;

    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return {};

    Place place { parent, { children, children + count } };
    XFree (children);
    return place;
}

/// What the window manager would show as its title, if anything, as it was set: toolkits set it in UTF-8 or Latin-1.
std::string nameOf (Display* display, Window window)
{
    // The UTF-8 property comes first; the older one is read only if that is missing or empty.
    for (const auto* property : { "_NET_WM_NAME", "WM_NAME" })
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;

        if (XGetWindowProperty (display, window, XInternAtom (display, property, False), 0, 256, False, AnyPropertyType,
                                &type, &format, &count, &left, &data)
                == Success
            && data != nullptr)
        {
            // Only format 8 means that the data are bytes. Any other format gives an empty name,
            // and the loop goes on to the next property.
            const std::string name (reinterpret_cast<const char*> (data), format == 8 ? count : 0);
            XFree (data);

            if (! name.empty())
                return name;
        }
    }

    return {};
}

bool hasProperty (Display* display, Window window, const char* name)
{
    int count = 0;
    auto* properties = XListProperties (display, window, &count);
    const auto found = std::count (properties, properties + count, XInternAtom (display, name, False)) > 0;
    XFree (properties);
    return found;
}

// A window counts as viewable only if all its ancestors are mapped too. Its own attributes give a
// position relative to the parent, so the origin is translated to the root: a child at (5, 5) in a
// window at (100, 50) lies at (105, 55).
std::optional<juce::Rectangle<int>> areaIfShowing (Display* display, Window window)
{
    XWindowAttributes attributes {};
    Window child = 0;
    int x = 0, y = 0;

    if (XGetWindowAttributes (display, window, &attributes) == 0 || attributes.map_state != IsViewable
        || XTranslateCoordinates (display, window, attributes.root, 0, 0, &x, &y, &child) == 0)
        return {};

    return juce::Rectangle<int> (x, y, attributes.width, attributes.height);
}

/// JUCE lists the drop actions on each of its windows. Other toolkits do that only while something is dragged.
std::optional<juce::Rectangle<int>> findEmbeddedDropTarget (Display* display, Window window, bool isInsideClient)
{
    // Tested before the flag is updated, so a client's top-level window never matches by itself,
    // only windows below it. Window managers set WM_STATE on the client windows that they manage.
    if (isInsideClient && hasProperty (display, window, "XdndActionList"))
        return areaIfShowing (display, window);

    isInsideClient = isInsideClient || hasProperty (display, window, "WM_STATE");

    // Searches depth first, and a matching window that is not showing yields nothing, so the
    // search moves on to its siblings.
    for (const auto child : placeOf (display, window).children)
        if (const auto area = findEmbeddedDropTarget (display, child, isInsideClient))
            return area;

    return {};
}

} // namespace

Screen::Screen() : display (XOpenDisplay (nullptr))
{
    if (display == nullptr)
        throw std::runtime_error ("Cannot open the display");

    // Xlib's default error handler ends the process, which a request about a window that has just
    // closed would otherwise bring about.
    platform::tolerateVanishedWindows (display);
}

Screen::~Screen()
{
    XCloseDisplay (display);
}

bool Screen::hasWindowManager() const
{
    // Window managers that follow the EWMH standard set this property on the root window.
    return hasProperty (display, DefaultRootWindow (display), "_NET_SUPPORTING_WM_CHECK");
}

juce::Rectangle<int> Screen::getArea() const
{
    return areaIfShowing (display, DefaultRootWindow (display)).value_or (juce::Rectangle<int>());
}

std::optional<juce::Rectangle<int>> Screen::findPluginWindow() const
{
    return findEmbeddedDropTarget (display, DefaultRootWindow (display), false);
}

std::vector<juce::Rectangle<int>> Screen::getTopLevelWindows() const
{
    // Programs keep tiny windows for their own purposes, and JUCE draws a shadow as four thin ones.
    constexpr int smallestSide = 14;
    std::vector<juce::Rectangle<int>> areas;

    // The shorter side decides: a window of 200 by 10 is left out, and one of 14 by 14 is kept.
    for (const auto window : placeOf (display, DefaultRootWindow (display)).children)
        if (const auto area = areaIfShowing (display, window))
            if (std::min (area->getWidth(), area->getHeight()) >= smallestSide)
                areas.push_back (*area);

    return areas;
}

juce::Image Screen::capture (juce::Rectangle<int> area) const
{
    const auto root = DefaultRootWindow (display);
    // The server refuses to read outside the root window, so only the visible part is fetched. The
    // image keeps the size asked for, with the rest black.
    const auto visible = area.getIntersection (getArea());
    juce::Image image (juce::Image::RGB, std::max (1, area.getWidth()), std::max (1, area.getHeight()), true);

    if (visible.isEmpty())
        return image;

    auto* pixels = XGetImage (display, root, visible.getX(), visible.getY(), static_cast<unsigned> (visible.getWidth()),
                              static_cast<unsigned> (visible.getHeight()), AllPlanes, ZPixmap);
    // For an area starting at x = -10, the visible part starts at 0, so its first column lands in
    // column 10 of the image.
    const auto offset = visible.getPosition() - area.getPosition();
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);

    // The pixel value is taken as 0xRRGGBB, and the top byte is filled in to make the colour
    // opaque.
    for (int y = 0; y < visible.getHeight(); ++y)
        for (int x = 0; x < visible.getWidth(); ++x)
            bitmap.setPixelColour (x + offset.x, y + offset.y,
                                   juce::Colour (0xff000000 | static_cast<juce::uint32> (XGetPixel (pixels, x, y))));

    XDestroyImage (pixels);
    return image;
}

std::string Screen::describeFocus() const
{
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus (display, &focus, &revertTo);

    // These two values are not real windows, so they must be answered before the loop queries
    // anything.
    if (focus == None || focus == PointerRoot)
        return focus == None ? "no window" : "whatever window is under the pointer";

    const auto id = "window 0x" + juce::String::toHexString (static_cast<juce::int64> (focus)).toStdString();

    // The focus often lies on a nameless inner window, so this climbs through the parents to the
    // first name and stops short of the root.
    for (auto window = focus; window != 0 && window != DefaultRootWindow (display);
         window = placeOf (display, window).parent)
        if (const auto name = nameOf (display, window); ! name.empty())
            return id + " in \"" + name + "\"";

    return id;
}

} // namespace ateliq::test
