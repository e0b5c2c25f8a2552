#include "support/VirtualDisplay.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

#include <X11/Xlib.h>
#include <unistd.h>

namespace ateliq::test
{
namespace
{

/// JUCE takes it that a window manager has made these, and the first window fails with BadAtom where none has run.
void createWindowManagerAtoms()
{
    if (auto* display = XOpenDisplay (nullptr))
    {
        for (const auto* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_STATE", "WM_CHANGE_STATE",
                                  "_NET_WM_PING", "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE" })
            XInternAtom (display, name, False);

        XCloseDisplay (display);
    }
}

} // namespace

VirtualDisplay::VirtualDisplay()
{
    // The server picks a free display, and writes its number to this pipe once it takes connections.
    std::array<int, 2> ends {};

    if (::pipe (ends.data()) != 0)
        throw std::runtime_error ("No pipe for Xvfb");

    server.emplace (std::vector<std::string> { "Xvfb", "-displayfd", std::to_string (ends[1]), "-screen", "0",
                                               "1920x1200x24", "-dpi", "96", "-nolisten", "tcp", "-noreset" },
                    "/dev/null");
    ::close (ends[1]);

    std::string number;

    for (char digit = 0; ::read (ends[0], &digit, 1) == 1 && digit != '\n';)
        number += digit;

    ::close (ends[0]);

    if (number.empty())
        throw std::runtime_error ("Xvfb did not start");

    ::setenv ("DISPLAY", (":" + number).c_str(), 1);
    ::unsetenv ("WAYLAND_DISPLAY");
    createWindowManagerAtoms();
}

} // namespace ateliq::test
