#pragma once

namespace ateliq::platform
{

/// Has our copy of JUCE handle the X events that its connection has read but not handled yet. Message thread.
///
/// JUCE handles events when its connection has something to read, and a host's loop wakes it only then. But the
/// connection also reads ahead whenever JUCE waits for the server, as it does to draw, and what it has read there
/// waits for the next event to come: the last clicks and moves of a drag may wait until the user touches the mouse
/// again.
void handleWaitingXEvents();

} // namespace ateliq::platform
