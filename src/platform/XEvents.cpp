#include "platform/XEvents.h"

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

// The hook through which a host's loop hands JUCE what it has read.
#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace ateliq::platform
{
namespace
{

/// The connection, if it holds events that it has read already. This never waits for the server.
_XDisplay* findWaitingEvents()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = system != nullptr ? system->getDisplay() : nullptr;

    if (display == nullptr)
        return nullptr;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    return XEventsQueued (display, QueuedAlready) > 0 ? display : nullptr;
}

} // namespace

void handleWaitingXEvents()
{
    if (findWaitingEvents() == nullptr)
        return;

    // As a message of its own, as the host's loop would have it: a click may open a modal box, whose loop must not
    // run inside the caller's.
    juce::MessageManager::callAsync (
        []
        {
            if (auto* display = findWaitingEvents())
                juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (ConnectionNumber (display));
        });
}

} // namespace ateliq::platform
