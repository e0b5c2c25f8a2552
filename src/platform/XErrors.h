#pragma once

struct _XDisplay;

namespace ateliq::platform
{

/// Makes it harmless to speak to a window that has just gone, on this one connection to the X server.
///
/// Another program's window can vanish at any moment, and Xlib's answer to that is to end the process. The usual way
/// round it replaces a handler that is shared by the whole process, and so belongs to the host.
void tolerateVanishedWindows (_XDisplay*);

/// The same for the connection of our own copy of JUCE.
void tolerateVanishedWindows();

} // namespace ateliq::platform
