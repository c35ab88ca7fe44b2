/*
 * Sorts the errno of a failed open into a fault, words it for a person and keeps the same line
 * from being repeated too often. classify_open_error() and port_map_unreadable() fill an
 * OpenFailure, describe() turns it into one line, and report_open_failure() prints that line
 * unless the table of lines already told holds it as recent. forget_open_failure() clears a
 * device's entry once it has opened. The table is shared by all threads under told_mutex.
 */
#include "platform/serial/open_failure.h"

#include "platform/rtl/accounts.h"
#include "platform/rtl/clock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace korvel::serial {

namespace {

OpenFault fault_of(int error) {
    switch (error) {
    case EACCES: case EPERM: return OpenFault::PermissionDenied;
    case ENOENT: case ENODEV: case ENXIO: case ENOTDIR: return OpenFault::NoSuchDevice;
    // EWOULDBLOCK is what a non-blocking flock() gives when somebody else holds the lock.
    case EBUSY: case EWOULDBLOCK: return OpenFault::InUse;
    case ENOTTY: return OpenFault::NotATerminal;
    case EISDIR: return OpenFault::Directory;
    case ELOOP: return OpenFault::SymlinkLoop;
    default: return OpenFault::Other;
    }
}

// Goes from the most useful text to the least: how to join the group, then who owns the device,
// then the bare reason when neither is known.
std::string permission_text(const OpenFailure& f) {
    const auto gid = f.group.empty() ? std::nullopt : rtl::group_id(f.group);
    if (gid)
        if (const auto advice = rtl::group_advice("the device", *gid)) return "permission denied; " + *advice;
    if (f.ownership.empty()) return "permission denied";
    return "permission denied (" + f.ownership + "): this account may not open it";
}

}  // namespace

OpenFailure classify_open_error(const std::string& device, int error) {
    OpenFailure f;
    f.device = device;
    f.error = error;
    f.fault = fault_of(error);
    // Ownership matters for a permission fault alone, so the other faults skip the stat() call.
    if (f.fault != OpenFault::PermissionDenied) return f;
    struct stat st{};
    // If the device cannot be examined, group and ownership stay empty and permission_text() falls
    // back to its shortest form.
    if (::stat(device.c_str(), &st) != 0) return f;
    char mode[8];
    // The mask leaves at most four octal digits, which fit the buffer with their terminator; a
    // device open to its owner and group prints as 0660.
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    f.ownership = "owner " + rtl::user_name(st.st_uid) + ", group " + rtl::group_name(st.st_gid) + ", mode " + mode;
    // A group that may not read and write the device, or root's own, is no group to join.
    if (st.st_gid != 0 && (st.st_mode & S_IRGRP) && (st.st_mode & S_IWGRP)) f.group = rtl::group_name(st.st_gid);
    return f;
}

OpenFailure port_map_unreadable(const std::string& port, const std::string& why) {
    OpenFailure f;
    // The device stays empty, because the name was never resolved to one.
    f.port = port;
    f.fault = OpenFault::PortMapUnreadable;
    f.detail = why;
    return f;
}

namespace {

// Gives "COM3 (/dev/ttyUSB0)" when both are known, and the one that is known without brackets
// otherwise.
std::string port_and_device(const std::string& port, const std::string& device) {
    if (port.empty()) return device;
    if (device.empty()) return port;
    return port + " (" + device + ")";
}

}  // namespace

std::string describe(const OpenFailure& f) {
    const std::string who = port_and_device(f.port, f.device);
    switch (f.fault) {
    case OpenFault::PermissionDenied: return who + ": " + permission_text(f);
    case OpenFault::NoSuchDevice:
        return who + ": no such device; check that the printer is connected and that this is its port";
    case OpenFault::InUse:
        return who + ": in use by another program, which holds it exclusively; close that program or choose another port";
    case OpenFault::NotATerminal: return who + ": not a terminal, so not a serial port; choose the printer's serial device";
    case OpenFault::Directory: return who + ": a directory, not a serial port; choose the printer's serial device";
    case OpenFault::SymlinkLoop:
        return who + ": a loop of symbolic links, which leads to no device; choose the printer's serial device";
    case OpenFault::NotAComName:
        // The detail already begins with the refused name, so who is not put in front.
        return f.detail + "; give the printer's port as one of those or as its device path";
    case OpenFault::PortMapUnreadable:
        return who + ": the serial port map HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM cannot be read: " +
               f.detail;
    case OpenFault::Other: break;
    }
    // Reached by Other alone: the system's own text stands in where no fault has advice of its
    // own.
    return who + ": cannot be opened: " + std::strerror(f.error);
}

// The result tells a caller whether trying again makes sense. A fault added to the enum counts as
// worth waiting for until it is listed in the first group.
bool waiting_will_not_help(const OpenFailure& f) {
    switch (f.fault) {
    case OpenFault::PermissionDenied: case OpenFault::NotATerminal: case OpenFault::Directory:
    case OpenFault::SymlinkLoop: case OpenFault::PortMapUnreadable: case OpenFault::NotAComName:
        return true;
    case OpenFault::NoSuchDevice: case OpenFault::InUse: case OpenFault::Other: break;
    }
    return false;
}

std::string describe_no_answer(const std::string& port, const std::string& device, int baud) {
    return port_and_device(port, device) + " does not answer: check that the printer is switched on, its cable, " +
           "and that it runs at " + std::to_string(baud) + " baud";
}

namespace {

struct Told {
    std::string line;
    uint64_t at_ms;
};

// Guards told, which any thread that opens a port may read and change.
std::mutex told_mutex;
std::map<std::string, Told> told;   // by device path (by port name when there is none)

}  // namespace

std::optional<std::string> report_open_failure(const OpenFailure& failure) {
    std::string line = describe(failure);
    const uint64_t now = rtl::clock().now_ms();
    {
        std::lock_guard lock(told_mutex);
        // try_emplace leaves an existing entry as it is, so the old line and time can still be
        // compared below.
        auto [it, fresh] = told.try_emplace(failure.device.empty() ? failure.port : failure.device, Told{line, now});
        if (!fresh) {
            // A silent repeat does not renew the time: a line told at 0 ms is held back at 59999
            // ms and told again at 60000 ms. A different line for the same device is told at once.
            if (it->second.line == line && now - it->second.at_ms < kRepeatQuietMs) return std::nullopt;
            it->second = Told{line, now};
        }
    }
    // Written after the lock is released, so a slow standard error does not hold up other threads
    // at the table.
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
    std::fflush(stderr);
    return line;
}

void forget_open_failure(const std::string& device) {
    std::lock_guard lock(told_mutex);
    // Erasing a device that has no entry does nothing, so each successful open may call this.
    told.erase(device);
}

}  // namespace korvel::serial
