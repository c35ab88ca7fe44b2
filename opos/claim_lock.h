#pragma once
// The claim of an OPOS device, exclusive across processes: an flock on one lock file per
// device name in the user's runtime folder ($XDG_RUNTIME_DIR/korvel, else the state folder).
// The kernel drops the lock when its holder closes it or ends, so a crashed application never
// leaves a device claimed. Two objects of one process exclude each other as well.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace korvel::opos {

class ClaimLock {
public:
    ClaimLock() = default;
    ClaimLock(const ClaimLock&) = delete;
    ClaimLock& operator=(const ClaimLock&) = delete;
    ~ClaimLock() { release(); }

    // Takes the claim of a device without waiting; false while someone else holds it or when
    // the lock file cannot be opened. Taking a claim already held here succeeds.
    bool acquire(const std::string& device_name);
    void release();
    bool held() const { return fd_ >= 0; }

    // Whether anyone holds the claim of a device, a lock of this very process included (a
    // caller that may hold it looks at its own claim first).
    static bool held_by_anyone(const std::string& device_name);
    static std::string lock_file(const std::string& device_name);
    // Who holds the claim of a device, for a person to act on: "process 4242 (till-app)" from
    // the kernel's lock table; else "another program of this account" when the lock file is this
    // account's, or "another account".
    static std::string holder(const std::string& device_name);

private:
    int fd_ = -1;
};

// A claim without a time-out (-1) bounds its first attempt by this, so that a printer that does
// not answer is told at once, not after the driver's whole patience; the later attempts wait as
// long as the printer needs.
inline constexpr uint64_t kFirstAttemptOfAClaimWithoutTimeOutMs = 3000;

// Why ClaimDevice refused its time-out (0 or below -1), for a person to act on.
std::string claim_timeout_refusal(const std::string& device_name, int32_t timeout);

// What one claim of a device tells whoever watches the till (through `write`, which puts a line
// on standard error and in the service object's log), each thing once: that another program
// holds the claim and which, each new reason the port gives, and the printer that never
// answered. A claim without a time-out tells at once what it waits for; one with a time-out
// tells the silent printer when it gives up.
class ClaimNotes {
public:
    using Writer = std::function<void(const std::string&)>;
    ClaimNotes(std::string device_name, bool waits_for_ever, Writer write);

    void held_elsewhere();
    // The port would not open: `reason` is its one-line text.
    void port_refused(const std::string& reason);
    // The printer's server did not serve the attempt (it has stopped or hangs): `reason` says so.
    void server_silent(const std::string& reason) { port_refused(reason); }
    // The port opened but the printer did not answer: `line` says what to check.
    void no_answer(const std::string& line);
    // The time-out has passed: the silent printer of the last attempt, if that is what it was.
    void timed_out();
    // After the attempt's read of the device settings that began at `started_ms` (on the clock
    // in use), which the deadline bounds (reg::ReadDeadline): true when the time-out is over; it
    // names the registry store, its size and the time the read took when no earlier attempt gave
    // a cause, so that the read itself used the time-out up.
    bool settings_read_too_late(uint64_t started_ms, const std::optional<uint64_t>& deadline);
    // The latest of these, as the line for a person that the claim's failure gives ("<device>:
    // claimed by process 4242 (till-app)"); empty before any.
    const std::string& reason() const { return reason_; }

private:
    void tell(const std::string& text);

    std::string device_;
    bool waits_for_ever_;
    Writer write_;
    bool told_held_ = false;
    bool told_waiting_ = false;
    std::string last_reason_;
    std::optional<std::string> silent_;   // the last attempt reached a printer that did not answer
    std::string holder_;                  // who held the claim, looked up once
    std::string reason_;
};

}  // namespace korvel::opos
