#pragma once
// Starting a registered local server for a client: the executable with "-Embedding", from an
// argument vector (never through a shell), in a session of its own so that it outlives the client.
#include <string>

#include <sys/types.h>

namespace korvel::com {

// The server's pid, or a negative errno (the executable could not be started).
pid_t launch_server(const std::string& executable);

}  // namespace korvel::com
