#pragma once
// What a server that has ended leaves on a printer's port.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

namespace korvel::automation::test {

// Whether the terminal still refuses other openers (TIOCEXCL): a port closed in order clears it.
inline bool left_exclusive(const std::string& device) {
    const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return true;
    int exclusive = 1;
    const bool asked = ioctl(fd, TIOCGEXCL, &exclusive) == 0;
    close(fd);
    return !asked || exclusive != 0;
}

}  // namespace korvel::automation::test
