#pragma once
// The printer's end of a pseudo-terminal, as the simulator and the line fault relay serve it: the
// master in raw mode, the other side left for the driver to open.
#include <string>
#include <vector>

namespace korvel::testing {

struct PtyMaster {
    int fd = -1;
    std::string path;   // the device the driver opens
};

// Opens a new raw pseudo-terminal; throws std::system_error when it cannot.
PtyMaster open_pty_master();
// Puts a terminal into raw mode; throws std::system_error when it cannot.
void set_raw(int fd);
// Before the master is closed: keeps the terminal's number taken (in `held`, to be closed when
// the owner goes), so that no later terminal of this machine comes under the old path and a
// driver that opens it again finds nothing rather than another test's printer.
void hold_pty_number(int master_fd, std::vector<int>& held);

// The driver's end of a terminal, opened by a test before the driver opens it. A driver killed
// while it holds the terminal leaves it in exclusive use as long as the pseudo-terminal lives,
// and then only root may open it again; lift_exclusive_use() ends that, as the last close of a
// real port does.
class DriverEndHold {
public:
    explicit DriverEndHold(const std::string& path);  // throws std::system_error
    ~DriverEndHold();
    DriverEndHold(const DriverEndHold&) = delete;
    DriverEndHold& operator=(const DriverEndHold&) = delete;
    void lift_exclusive_use() const;  // throws std::system_error

private:
    int fd_;
};

}  // namespace korvel::testing
