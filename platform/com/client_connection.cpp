/*
 * Opens client connections to the automation bus and decides whether a new object shares one.
 * Inside a SharedConnectionScope, connection_for_new_object reuses the holder's connection while
 * it is open and belongs to this process; otherwise it opens another and stores it there.
 */
#include "platform/com/client_connection.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>

#include "platform/com/bus_names.h"

namespace korvel::com {

namespace {
// Points at the caller's own shared_ptr, which must outlive the scope, since a new connection is
// stored through it.
thread_local std::shared_ptr<ClientConnection>* shared_in_scope = nullptr;

std::atomic<unsigned> forks{0};
}  // namespace

unsigned ClientConnection::fork_generation() {
    // Set up before the first connection is made: a fork before it leaves nothing to tell apart.
    static const bool counting = pthread_atfork(nullptr, nullptr, [] { ++forks; }) == 0;
    // Without the handler the process's own id tells them apart.
    return counting ? forks.load(std::memory_order_relaxed) : static_cast<unsigned>(getpid());
}

std::shared_ptr<ClientConnection> ClientConnection::open() {
    sd_bus* bus = nullptr;
    if (open_automation_bus(&bus) < 0) return nullptr;
    return std::shared_ptr<ClientConnection>(new ClientConnection(bus));
}

ClientConnection::~ClientConnection() {
    if (in_creating_process()) sd_bus_flush_close_unref(bus_);
}

void ClientConnection::deliver_events() {
    while (!events_.empty()) {
        std::vector<std::function<void()>> due;
        // Swapped out first, so a delivery that queues further events does not disturb the loop
        // over due; the outer loop then picks them up.
        due.swap(events_);
        for (auto& delivery : due) delivery();
    }
}

SharedConnectionScope::SharedConnectionScope(std::shared_ptr<ClientConnection>& held) : outer_(shared_in_scope) {
    shared_in_scope = &held;
}

SharedConnectionScope::~SharedConnectionScope() { shared_in_scope = outer_; }

std::shared_ptr<ClientConnection> connection_for_new_object() {
    if (!shared_in_scope) return ClientConnection::open();
    std::shared_ptr<ClientConnection>& held = *shared_in_scope;
    if (held && held->in_creating_process()) {
        std::lock_guard guard(held->lock());
        if (held->is_open()) return held;
    }
    // A failed open leaves null in the holder, and the next object tries again.
    held = ClientConnection::open();
    return held;
}

}  // namespace korvel::com
