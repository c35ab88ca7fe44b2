#include "platform/com/bus_call.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/com/bus_names.h"
#include "platform/com/call_deadline.h"
#include "platform/rtl/format.h"
#include "platform/rtl/wait.h"

namespace korvel::com {

namespace {

using Clock = CallDeadline::Clock;

const sd_bus_error kNoAnswerInTime = SD_BUS_ERROR_MAKE_CONST(SD_BUS_ERROR_TIMEOUT, "The server did not answer in time");
const sd_bus_error kPeerHung = SD_BUS_ERROR_MAKE_CONST(SD_BUS_ERROR_TIMEOUT, kPeerHungText);

constexpr std::chrono::milliseconds kDefaultAliveCheck{5000};
const sd_bus_error kStopped = SD_BUS_ERROR_MAKE_CONST("com.korvel.Error.Canceled", "The call was cancelled");

struct Answer {
    sd_bus_message* message = nullptr;
    static int on_reply(sd_bus_message* m, void* userdata, sd_bus_error*) {
        static_cast<Answer*>(userdata)->message = sd_bus_message_ref(m);
        return 0;
    }
};

// The questions to the peer whether it is alive; the one asked last must be answered before
// the next is due.
class Liveness {
public:
    // The first question is due after one interval, or at once when `end` comes sooner.
    Liveness(sd_bus* bus, const char* peer, Clock::time_point start, std::optional<Clock::time_point> end)
        : bus_(bus), peer_(peer && std::strcmp(peer, "org.freedesktop.DBus") != 0 ? peer : nullptr),
          next_(start + alive_check()) {
        if (end && *end < next_) next_ = start;
    }
    ~Liveness() {
        sd_bus_slot_unref(slot_);
        sd_bus_message_unref(answer_.message);
    }
    Liveness(const Liveness&) = delete;
    Liveness& operator=(const Liveness&) = delete;

    bool watching() const { return peer_ != nullptr; }
    Clock::time_point next() const { return next_; }
    // A question was asked and has not been answered.
    bool unanswered() const { return slot_ && !answer_.message; }

    // At the time of a question: false when the last one is still unanswered.
    bool ask(Clock::time_point now) {
        if (unanswered()) return false;
        slot_ = sd_bus_slot_unref(slot_);
        answer_.message = sd_bus_message_unref(answer_.message);
        next_ = now + alive_check();
        // A question that cannot be sent only leaves the call to its other bounds.
        sd_bus_call_method_async(bus_, &slot_, peer_, "/", "org.freedesktop.DBus.Peer", "Ping", &Answer::on_reply,
                                 &answer_, "");
        return true;
    }

private:
    sd_bus* bus_;
    const char* peer_;
    Clock::time_point next_;
    sd_bus_slot* slot_ = nullptr;
    Answer answer_;
};

// The moment the bus library wants to be processed again for its own sake (the connection's
// set-up), on the steady clock.
std::optional<Clock::time_point> library_due(sd_bus* bus) {
    uint64_t at = 0;
    if (sd_bus_get_timeout(bus, &at) <= 0 || at == UINT64_MAX) return std::nullopt;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t now_us = static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
    return Clock::now() + std::chrono::microseconds(at > now_us ? at - now_us : 0);
}

bool library_due_now(sd_bus* bus) {
    const auto due = library_due(bus);
    return due && *due <= Clock::now();
}

CallEnd failed_with_errno(int r, sd_bus_error* e) {
    sd_bus_error_set(e, SD_BUS_ERROR_DISCONNECTED, std::strerror(-r));
    return CallEnd::Failed;
}

}  // namespace

std::chrono::milliseconds alive_check() {
    const std::optional<int32_t> ms = rtl::positive_setting("KORVEL_BUS_ALIVE_CHECK_MS");
    return ms ? std::chrono::milliseconds(*ms) : kDefaultAliveCheck;
}

CallEnd call_bounded(sd_bus* bus, sd_bus_message* msg, std::optional<std::chrono::milliseconds> longest,
                     sd_bus_error* e, sd_bus_message** reply, Deadline deadline) {
    *reply = nullptr;
    const Clock::time_point start = Clock::now();
    std::optional<Clock::time_point> end;
    if (deadline == Deadline::Holds) end = CallDeadline::current();
    if (longest && (!end || start + *longest < *end)) end = start + *longest;

    Answer answer;
    sd_bus_slot* slot = nullptr;
    // No time-out of the library's own: this loop bounds the wait.
    if (int r = sd_bus_call_async(bus, &slot, msg, &Answer::on_reply, &answer, UINT64_MAX); r < 0)
        return failed_with_errno(r, e);
    Liveness liveness(bus, sd_bus_message_get_destination(msg), start, end);
    CallEnd result = CallEnd::Answered;
    // The answer of a call that has just gone out is not there yet: the first look waits for the
    // socket instead of reading it in vain, unless the library holds messages to dispatch.
    bool just_sent = true;
    for (;;) {
        const int r = just_sent && !library_due_now(bus) ? 0 : sd_bus_process(bus, nullptr);
        just_sent = false;
        if (r < 0) {
            result = failed_with_errno(r, e);
            break;
        }
        if (answer.message) break;
        if (r > 0) continue;
        const Clock::time_point now = Clock::now();
        if (end && now >= *end) {
            sd_bus_error_copy(e, liveness.unanswered() ? &kPeerHung : &kNoAnswerInTime);
            result = CallEnd::TimedOut;
            break;
        }
        if (liveness.watching() && now >= liveness.next()) {
            if (!liveness.ask(now)) {
                sd_bus_error_copy(e, &kPeerHung);
                result = CallEnd::TimedOut;
                break;
            }
            continue;
        }
        Clock::time_point until = liveness.watching() ? liveness.next() : now + alive_check();
        if (end) until = std::min(until, *end);
        if (const auto due = library_due(bus)) until = std::min(until, *due);
        const int events = sd_bus_get_events(bus);
        if (events < 0) {
            result = failed_with_errno(events, e);
            break;
        }
        short revents = 0;
        const int64_t wait_us = std::chrono::ceil<std::chrono::microseconds>(until - now).count();
        const rtl::WaitEnd waited = rtl::wait_fd(sd_bus_get_fd(bus), static_cast<short>(events),
                                                 std::max<int64_t>(wait_us, 0), std::nullopt, revents);
        if (waited == rtl::WaitEnd::Stopped) {
            sd_bus_error_copy(e, &kStopped);
            result = CallEnd::Stopped;
            break;
        }
        if (waited == rtl::WaitEnd::Failed) {
            result = failed_with_errno(-errno, e);
            break;
        }
    }
    // Unhooks the answer that has not come, so that the library drops it when it does.
    sd_bus_slot_unref(slot);
    if (result != CallEnd::Answered) {
        sd_bus_message_unref(answer.message);
        return result;
    }
    if (sd_bus_message_is_method_error(answer.message, nullptr)) {
        sd_bus_error_copy(e, sd_bus_message_get_error(answer.message));
        sd_bus_message_unref(answer.message);
        return CallEnd::Failed;
    }
    *reply = answer.message;
    return CallEnd::Answered;
}

HRESULT hresult_of(CallEnd end, const sd_bus_error& e) {
    switch (end) {
    case CallEnd::TimedOut:
        return RPC_E_TIMEOUT;
    case CallEnd::Stopped:
        return RPC_E_CALL_CANCELED;
    case CallEnd::Answered:
        return S_OK;
    case CallEnd::Failed:
        break;
    }
    return e.name ? hresult_from_bus_error(e) : RPC_E_CALL_FAILED;
}

}  // namespace korvel::com
