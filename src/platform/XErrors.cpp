#include "platform/XErrors.h"

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlibint.h>

namespace ateliq::platform
{

void tolerateVanishedWindows (_XDisplay* display)
{
    if (display == nullptr)
        return;

    // An error that its connection declines to convert never reaches a handler.
    for (const auto error : { BadWindow, BadDrawable, BadMatch })
        XESetWireToError (display, error, [] (Display*, XErrorEvent*, xError*) -> Bool { return False; });
}

void tolerateVanishedWindows()
{
    tolerateVanishedWindows (juce::XWindowSystem::getInstance()->getDisplay());
}

} // namespace ateliq::platform
