/*
 * Turns a host and port into an address list the caller owns, without letting a slow name lookup
 * hold up a stop. Numeric hosts are answered on the calling thread. For names, a detached thread
 * stores its result in a shared Lookup under the lock, and the caller takes it from there.
 */
#include "platform/tcp/address_lookup.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/rtl/hand_off.h"
#include "platform/rtl/stop.h"
#include "platform/tcp/tcp_client.h"

namespace korvel::tcp {
namespace {

// What the lookup thread and the waiting caller share; whoever lets go last frees it.
struct Lookup {
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    int rc = 0;
    addrinfo* found = nullptr;
    // Frees a list that nobody collected, as after a stopped wait.
    ~Lookup() {
        if (found) freeaddrinfo(found);
    }
};

addrinfo stream_hints(int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | flags;
    return hints;
}

}  // namespace

AddressList lookup_addresses(const std::string& host, int port) {
    const std::string service = std::to_string(port);
    addrinfo* found = nullptr;
    // AI_NUMERICHOST rules out any name service query, so this first try does not wait on the
    // network.
    const addrinfo numeric = stream_hints(AI_NUMERICHOST);
    if (getaddrinfo(host.c_str(), service.c_str(), &numeric, &found) == 0) return {found, freeaddrinfo};

    if (rtl::stop_requested()) throw TcpError("resolve " + host + ": stopped");
    auto lookup = std::make_shared<Lookup>();
    // Everything is captured by value because the thread may outlive this call.
    std::thread([lookup, host, service] {
        const addrinfo hints = stream_hints(0);
        addrinfo* result = nullptr;
        const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &result);
        std::lock_guard guard(lookup->lock);
        lookup->rc = rc;
        lookup->found = result;
        lookup->done = true;
        lookup->finished.notify_all();
    }).detach();
    rtl::hand_off_before_blocking();
    std::unique_lock guard(lookup->lock);
    while (!lookup->finished.wait_for(guard, std::chrono::milliseconds(rtl::kStopPollMs), [&] { return lookup->done; }))
        if (rtl::stop_requested()) throw TcpError("resolve " + host + ": stopped");
    if (lookup->rc != 0) throw TcpError("resolve " + host + ": " + gai_strerror(lookup->rc));
    // Leaves null behind, so that ~Lookup does not free the list the caller now owns.
    return {std::exchange(lookup->found, nullptr), freeaddrinfo};
}

}  // namespace korvel::tcp
