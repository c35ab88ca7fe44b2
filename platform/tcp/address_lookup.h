#pragma once
// The addresses of a host and port for a stream connection. A numeric address is read at once; a
// name is looked up on a thread of its own, which the caller waits for in slices of at most
// rtl::kStopPollMs and leaves behind when its stop flag is raised (the lookup then frees its
// own result).
#include <netdb.h>

#include <memory>
#include <string>

namespace korvel::tcp {

using AddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

// Throws TcpError when the host is unknown or the lookup was stopped.
AddressList lookup_addresses(const std::string& host, int port);

}  // namespace korvel::tcp
