#pragma once
// The connection to the automation bus that a client's proxies of local servers' objects use.
// A server knows an object's owner by this connection and ends the object when it closes. The
// proxies of one holder (such as the reference a service object keeps to its server's object,
// renewed after each failed attempt) share one connection, so renewing an object opens none;
// without a holder each object gets a connection of its own. It closes with its last proxy.
#include <systemd/sd-bus.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace korvel::com {

class ClientConnection {
public:
    // Null when the bus cannot be reached.
    static std::shared_ptr<ClientConnection> open();
    ~ClientConnection();
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    // An sd-bus connection serves one thread at a time: every use of bus() holds lock(). The
    // lock is recursive because an event sink may call its object back while its event is
    // delivered.
    sd_bus* bus() const { return bus_; }
    std::recursive_mutex& lock() { return lock_; }
    bool is_open() const { return sd_bus_is_open(bus_) > 0; }
    // A forked child's copy of the connection and of its lock, which another thread of the
    // parent may have held at the fork, are not used.
    bool in_creating_process() const { return fork_generation() == creator_; }

    // Events come in while a call waits for its answer; they reach their sinks once it has
    // come, before its caller sees it, outside the bus library's processing (so that a sink may
    // call out again). Both under lock().
    void queue_event(std::function<void()> delivery) { events_.push_back(std::move(delivery)); }
    void deliver_events();

private:
    explicit ClientConnection(sd_bus* bus) : bus_(bus) {}
    sd_bus* bus_;
    // Tells this process from its forked children: the forks counted by a fork handler, so that
    // a call costs no system call to know it.
    static unsigned fork_generation();
    const unsigned creator_ = fork_generation();
    std::recursive_mutex lock_;
    std::vector<std::function<void()>> events_;
};

// While in scope, the objects of local servers that the calling thread creates share the
// connection in `held`: the one there if it is still open, else a new one, put there.
class SharedConnectionScope {
public:
    explicit SharedConnectionScope(std::shared_ptr<ClientConnection>& held);
    ~SharedConnectionScope();
    SharedConnectionScope(const SharedConnectionScope&) = delete;
    SharedConnectionScope& operator=(const SharedConnectionScope&) = delete;

private:
    std::shared_ptr<ClientConnection>* outer_;
};

// The connection for a new object of the calling thread (null when the bus cannot be reached).
std::shared_ptr<ClientConnection> connection_for_new_object();

}  // namespace korvel::com
