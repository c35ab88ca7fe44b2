/*
 * Opens pseudo-terminals and sets them up through direct system calls. open_pty_master passes both
 * ends through set_raw, closes the driver's side and hands the master to its caller, who has to
 * close it. Two other pieces keep a driver-side descriptor open: hold_pty_number gets it from the
 * master and leaves it in the caller's list, DriverEndHold opens it by path and closes it itself.
 */
#include "testing/pty_master.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace korvel::testing {

void set_raw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) throw std::system_error(errno, std::generic_category(), "tcgetattr");
    cfmakeraw(&tio);
    if (tcsetattr(fd, TCSANOW, &tio) != 0) throw std::system_error(errno, std::generic_category(), "tcsetattr");
}

PtyMaster open_pty_master() {
    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0)
        throw std::system_error(errno, std::generic_category(), "openpty");
    // set_raw can throw while both descriptors are plain ints that nothing else would close.
    try {
        set_raw(master);
        set_raw(slave);
    } catch (...) {
        ::close(master);
        ::close(slave);
        throw;
    }
    // The driver opens the other side itself, exclusively; the master keeps the terminal alive.
    ::close(slave);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    return {master, name};
}

void hold_pty_number(int master_fd, std::vector<int>& held) {
    // Opened through the master, not by path; a failure is ignored and leaves `held` as it was.
    const int peer = ::ioctl(master_fd, TIOCGPTPEER, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (peer >= 0) held.push_back(peer);
}

DriverEndHold::DriverEndHold(const std::string& path)
    : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "open " + path);
}

DriverEndHold::~DriverEndHold() { ::close(fd_); }

void DriverEndHold::lift_exclusive_use() const {
    if (::ioctl(fd_, TIOCNXCL) != 0) throw std::system_error(errno, std::generic_category(), "TIOCNXCL");
}

}  // namespace korvel::testing
