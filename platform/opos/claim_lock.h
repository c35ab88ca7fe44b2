#pragma once
// The claim of an OPOS device, exclusive across processes: an flock on one lock file per
// device name in the user's runtime folder ($XDG_RUNTIME_DIR/korvel, else the state folder).
// The kernel drops the lock when its holder closes it or ends, so a crashed application never
// leaves a device claimed. Two objects of one process exclude each other as well.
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

private:
    int fd_ = -1;
};

}  // namespace korvel::opos
