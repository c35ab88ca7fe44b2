#pragma once
// A second process that holds the OPOS claim of a device, for the tests of both service objects.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "opos/claim_lock.h"

namespace korvel::testing {

// A process that takes the claim of a device and holds it until it is told to let go (one
// byte on its pipe) or is killed.
class ClaimHolder {
public:
    explicit ClaimHolder(const std::string& device) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            opos::ClaimLock lock;
            const char ok = lock.acquire(device) ? '1' : '0';
            (void)!write(ready[1], &ok, 1);
            char c;
            (void)!read(release[0], &c, 1);
            _exit(0);  // the lock goes with the process
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char ok = '0';
        (void)!read(ready[0], &ok, 1);
        close(ready[0]);
        held_ = ok == '1';
    }
    ~ClaimHolder() {
        if (pid_ > 0) kill(pid_, SIGKILL);
        wait_for_end();
    }
    bool held() const { return held_; }
    void let_go() {
        const char c = 'x';
        (void)!write(release_, &c, 1);
        wait_for_end();
    }
    void die() {
        kill(pid_, SIGKILL);
        wait_for_end();
    }

private:
    void wait_for_end() {
        if (pid_ <= 0) return;
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        close(release_);
    }
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

}  // namespace korvel::testing
