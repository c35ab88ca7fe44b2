#pragma once
// A loop that runs a call on its own thread, instead of handing it to another thread, lends
// that thread to the call. A lent thread carries a hand-off: the first wait of the call that
// blocks runs it, so that another thread takes the loop over while the call waits. A wait on a
// descriptor first looks for up to kLentWaitUs, so that an answer that is on its way costs no
// hand-off; a sleep and a wait on anything else hand off before they block. The loop may also
// hand itself on by time, from another thread, while the call runs: the hand-off it gives here
// then finds that done and does nothing.
#include <cstdint>
#include <functional>

namespace korvel::rtl {

// The longest a lent thread waits before it hands its loop on.
constexpr int64_t kLentWaitUs = 1000;

// Lends the calling thread for the lifetime of the object: `hand_off` runs at most once, on
// this thread, from the first wait that blocks. handed_off() tells whether it did.
class ScopedLend {
public:
    explicit ScopedLend(std::function<void()> hand_off);
    ~ScopedLend();
    ScopedLend(const ScopedLend&) = delete;
    ScopedLend& operator=(const ScopedLend&) = delete;
    bool handed_off() const { return handed_off_; }

private:
    friend bool lent();
    friend void hand_off_before_blocking();
    std::function<void()> hand_off_;
    bool handed_off_ = false;
};

// Whether the calling thread is lent and has not handed off yet.
bool lent();
// Runs the calling thread's hand-off, if it has one that has not run; every wait that is about
// to block calls it.
void hand_off_before_blocking();

}  // namespace korvel::rtl
