#pragma once

namespace ateliq::test
{

/// Binds an IPv4 socket to a free port on the loopback address, and returns that port. Throws when it cannot.
int bindToLoopback (int socket);

} // namespace ateliq::test
