#pragma once
// Stop requests for the printer waits of one thread. The thread that runs an object's calls
// installs the object's flag; another thread (the bus loop on a release, a disconnect or
// SIGTERM) raises it, and every wait on that thread ends at once as a failed wait. A wait
// that blocks in the kernel looks at the flag at least every kStopPollMs.
#include <atomic>
#include <cstdint>

namespace korvel::rtl {

class StopFlag {
public:
    void request() { requested_.store(true, std::memory_order_release); }
    void reset() { requested_.store(false, std::memory_order_release); }
    bool requested() const { return requested_.load(std::memory_order_acquire); }

private:
    std::atomic<bool> requested_{false};
};

// The longest a wait blocks in one go before it looks at the flag again.
constexpr uint32_t kStopPollMs = 50;

// Installs the flag that the waits of the calling thread look at (nullptr: none). Not owned.
void set_thread_stop_flag(const StopFlag* flag);
// The flag of the calling thread (nullptr: none), for a helper thread that works for the call.
const StopFlag* thread_stop_flag();
// True when the calling thread's flag has been raised.
bool stop_requested();

// What the calling thread's waits do while they block (a service object lets the reads that
// need no printer in while its call waits for one): blocking() before each block, resumed()
// after it. Installed per thread (nullptr: none); not owned.
class WaitHook {
public:
    virtual void blocking() = 0;
    virtual void resumed() = 0;

protected:
    ~WaitHook() = default;
};
void set_thread_wait_hook(WaitHook* hook);
WaitHook* thread_wait_hook();

// The calling thread's hook around one block: blocking() now, resumed() at the end of the scope.
class Blocking {
public:
    Blocking() : hook_(thread_wait_hook()) {
        if (hook_) hook_->blocking();
    }
    ~Blocking() {
        if (hook_) hook_->resumed();
    }
    Blocking(const Blocking&) = delete;
    Blocking& operator=(const Blocking&) = delete;

private:
    WaitHook* hook_;
};

// Installs a flag for the calling thread for the lifetime of the object.
class ScopedStopFlag {
public:
    explicit ScopedStopFlag(const StopFlag& flag) { set_thread_stop_flag(&flag); }
    ~ScopedStopFlag() { set_thread_stop_flag(nullptr); }
    ScopedStopFlag(const ScopedStopFlag&) = delete;
    ScopedStopFlag& operator=(const ScopedStopFlag&) = delete;
};

}  // namespace korvel::rtl
