/*
 * Keeps a per-thread pointer to the live ScopedLend, through which a blocking wait finds the
 * hand-off of its own thread.
 */
#include "platform/rtl/hand_off.h"

#include <utility>

namespace korvel::rtl {
namespace {

thread_local ScopedLend* current_lend = nullptr;

}  // namespace

ScopedLend::ScopedLend(std::function<void()> hand_off) : hand_off_(std::move(hand_off)) { current_lend = this; }

ScopedLend::~ScopedLend() { current_lend = nullptr; }

bool lent() { return current_lend && !current_lend->handed_off_; }

void hand_off_before_blocking() {
    ScopedLend* lend = current_lend;
    if (!lend || lend->handed_off_) return;
    // Set before the call, so a wait inside the hand-off does not start it again.
    lend->handed_off_ = true;
    lend->hand_off_();
}

}  // namespace korvel::rtl
