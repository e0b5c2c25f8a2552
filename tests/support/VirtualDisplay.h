#pragma once

#include "support/Daemon.h"

#include <optional>

namespace ateliq::test
{

/// An X server of this process's own, 1920 x 1200, which `DISPLAY` names from here on.
///
/// Tests that run side by side would otherwise take the focus and the pointer from each other, and from the developer.
class VirtualDisplay
{
public:
    VirtualDisplay();

private:
    std::optional<Daemon> server;
};

} // namespace ateliq::test
