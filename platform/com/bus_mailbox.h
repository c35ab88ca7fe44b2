#pragma once
// What other threads hand to the bus thread: an sd-bus connection is not thread-safe, so an
// object's worker never touches it; it posts the signals and the reply of its call here, in the
// order they must leave, and the bus thread sends them. fd() becomes readable when something
// is waiting.
#include <deque>
#include <functional>
#include <mutex>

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
    void post(Task task);  // any thread
    // Runs what has been posted, in order, on the calling thread; false when there was nothing.
    bool run_posted();

private:
    int fd_ = -1;  // an eventfd
    bool signalled_ = false;  // fd_ is written, or about to be, and not read yet
    std::mutex lock_;
    std::deque<Task> tasks_;
};

}  // namespace korvel::com
