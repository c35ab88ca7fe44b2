#pragma once
// What other threads hand to the bus thread, and the lock of the connection. An sd-bus
// connection is not thread-safe: the bus thread holds connection() while it works on it (never
// while it waits), and a worker sends its signals and its reply itself under the same lock, in
// the order they must leave, so that a reply needs no wake-up of the bus thread. Anything else
// is posted, and fd() becomes readable when something is waiting.
#include <deque>
#include <functional>
#include <mutex>

struct sd_bus;

namespace korvel::com {

class BusMailbox {
public:
    using Task = std::function<void()>;

    BusMailbox();
    ~BusMailbox();
    BusMailbox(const BusMailbox&) = delete;
    BusMailbox& operator=(const BusMailbox&) = delete;

    bool valid() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    void set_bus(sd_bus* bus) { bus_ = bus; }
    std::recursive_mutex& connection() { return connection_; }
    void post(Task task);  // any thread
    // Runs `task` at once under the connection lock. When the socket did not take all it sent,
    // the bus thread is woken to wait until it can write the rest.
    void send_now(const Task& task);
    // Runs what has been posted, in order, on the calling thread; false when there was nothing.
    bool run_posted();

private:
    int fd_ = -1;  // an eventfd
    sd_bus* bus_ = nullptr;
    std::recursive_mutex connection_;  // recursive: the bus thread may send while it holds it
    bool signalled_ = false;  // fd_ is written, or about to be, and not read yet
    std::mutex lock_;
    std::deque<Task> tasks_;
};

}  // namespace korvel::com
