#include "platform/com/lend_timer.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

namespace korvel::com {
namespace {

int64_t now_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

}  // namespace

LendTimer::LendTimer(std::function<void()> hand_off) : hand_off_(std::move(hand_off)) {
    const auto give_up = [this](const char* call) {
        const int error = errno;
        if (timer_fd_ >= 0) close(timer_fd_);
        if (stop_fd_ >= 0) close(stop_fd_);
        throw std::system_error(error, std::generic_category(), call);
    };
    timer_fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    if (timer_fd_ < 0) give_up("timerfd_create");
    stop_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stop_fd_ < 0) give_up("eventfd");
    // The process's end signals belong to the server's loop: the timer's thread is made with every
    // signal blocked, so a SIGTERM is never delivered to it (which would end the process at once).
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        errno = e.code().value();
        give_up("the timer's thread");
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

LendTimer::~LendTimer() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(stop_fd_, &one, sizeof one);
    thread_.join();
    close(timer_fd_);
    close(stop_fd_);
}

void LendTimer::arm(int64_t at_ns) {
    itimerspec when{};
    when.it_value.tv_sec = at_ns / 1000000000;
    when.it_value.tv_nsec = at_ns % 1000000000;
    timerfd_settime(timer_fd_, TFD_TIMER_ABSTIME, &when, nullptr);
}

LendTimer::Call LendTimer::begin() {
    // The start names the call: a call begins later than the one before, if only by a nanosecond.
    const int64_t now = std::max(now_ns(), last_begin_ns_.load() + 1);
    last_begin_ns_.store(now);
    since_ns_.store(now);
    arm(now + kLentRunLimitUs * 1000);
    return now;
}

bool LendTimer::claim(Call call) { return since_ns_.compare_exchange_strong(call, 0); }

void LendTimer::run() {
    for (;;) {
        pollfd p[2] = {{stop_fd_, POLLIN, 0}, {timer_fd_, POLLIN, 0}};
        if (poll(p, 2, -1) < 0) continue;
        if (p[0].revents & POLLIN) return;
        uint64_t expirations = 0;
        if (read(timer_fd_, &expirations, sizeof expirations) != sizeof expirations) continue;
        int64_t since = since_ns_.load();
        if (since == 0) continue;  // the call is done, or has handed off itself
        if (now_ns() - since < kLentRunLimitUs * 1000) {
            arm(since + kLentRunLimitUs * 1000);  // a later call began after the timer was set
            continue;
        }
        if (since_ns_.compare_exchange_strong(since, 0)) hand_off_();
    }
}

}  // namespace korvel::com
