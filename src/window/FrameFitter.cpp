#include "window/FrameFitter.h"

namespace ateliq
{
namespace
{

/// A window manager may refuse, and is not asked for ever.
constexpr int ticksOfPatience = 20;

/// Scaling rounds sizes this way and that.
bool areAlike (std::optional<juce::Point<int>> size, juce::Point<int> other)
{
    return size && size->getDistanceFrom (other) <= 2;
}

} // namespace

FrameFitter::FrameFitter (juce::Component& windowToFollow, platform::HostFrame& hostFrame)
    : window (windowToFollow),
      frame (hostFrame)
{
}

void FrameFitter::windowResized()
{
    const auto size = sizeInPixels (window), nativeSize = sizeInPixels (*window.getTopLevelComponent());

    // A size that comes from the host has reached the native window first. It may be ours, which the host follows.
    if (areAlike (size, nativeSize))
    {
        sizedByHost = ! areAlike (size, wanted);
        return;
    }

    sizedByHost = false;
    fillsFrame = fillsFrame || areAlike (frame.getRoom(), nativeSize);
    wanted = size;
    ticksLeft = fillsFrame ? ticksOfPatience : 0;
}

void FrameFitter::update()
{
    if (isSettled())
        return;

    --ticksLeft;

    if (! areAlike (frame.getRoom(), wanted))
        frame.setRoom (wanted);
    else if (areAlike (sizeInPixels (window), wanted))
        ticksLeft = 0;
}

juce::Point<int> FrameFitter::sizeInPixels (const juce::Component& component) const
{
    const auto* peer = window.getPeer();

    if (peer == nullptr)
        return {};

    return (peer->getAreaCoveredBy (component).toDouble() * peer->getPlatformScaleFactor())
        .getBottomRight()
        .roundToInt();
}

} // namespace ateliq
