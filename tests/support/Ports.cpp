/*
 * Binds a caller's socket to loopback and reads back the port that the system chose; closing the
 * socket stays with the caller, even after an exception.
 */
#include "support/Ports.h"

#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace ateliq::test
{

int bindToLoopback (int socket)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    socklen_t size = sizeof address;

    // Port 0 lets the system choose one that is free.
    if (socket < 0 || ::bind (socket, reinterpret_cast<sockaddr*> (&address), size) != 0
        || ::getsockname (socket, reinterpret_cast<sockaddr*> (&address), &size) != 0)
        throw std::runtime_error ("Cannot take a port");

    // The address now holds the bound port in network byte order.
    return ntohs (address.sin_port);
}

} // namespace ateliq::test
