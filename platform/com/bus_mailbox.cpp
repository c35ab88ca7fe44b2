#include "platform/com/bus_mailbox.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace korvel::com {

BusMailbox::BusMailbox() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

BusMailbox::~BusMailbox() {
    if (fd_ >= 0) close(fd_);
}

void BusMailbox::post(Task task) {
    bool wake = false;
    {
        std::lock_guard guard(lock_);
        tasks_.push_back(std::move(task));
        wake = !std::exchange(signalled_, true);
    }
    // Written outside the lock, so that the bus thread it wakes does not wait for the lock.
    if (!wake) return;
    const uint64_t one = 1;
    ssize_t unused = write(fd_, &one, sizeof one);
    (void)unused;
}

void BusMailbox::send_now(const Task& task) {
    bool output_pending = false;
    {
        std::lock_guard guard(connection_);
        task();
        const int events = bus_ ? sd_bus_get_events(bus_) : -1;
        output_pending = events > 0 && (events & POLLOUT);
    }
    if (output_pending) post([] {});
}

bool BusMailbox::run_posted() {
    {
        std::lock_guard guard(lock_);
        if (!signalled_) return false;
    }
    // Made only now: an empty deque allocates, and the loop asks here on every round.
    std::deque<Task> tasks;
    // The write may still be on its way; then the descriptor stays signalled for the next round.
    uint64_t count = 0;
    const bool cleared = read(fd_, &count, sizeof count) == sizeof count;
    {
        std::lock_guard guard(lock_);
        if (cleared) signalled_ = false;
        tasks.swap(tasks_);
    }
    for (Task& task : tasks) task();
    return !tasks.empty();
}

}  // namespace korvel::com
