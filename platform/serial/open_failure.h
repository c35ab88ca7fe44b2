#pragma once
// Why a serial port could not be opened, told once in one line a person can act on: the device,
// the system's reason and, for a permission fault, the group that owns the device and how to
// join it. Every program that opens a port reports it through here.
#include <cstdint>
#include <optional>
#include <string>

namespace korvel::serial {

enum class OpenFault {
    PermissionDenied,
    NoSuchDevice,
    InUse,
    NotATerminal,
    Directory,
    SymlinkLoop,
    PortMapUnreadable,   // the COM name could not be turned into a device: `detail` says why
    NotAComName,         // a name that starts like a COM name and is none ("COM0", "COM256")
    Other
};

struct OpenFailure {
    std::string port;        // the name asked for ("COM3"); empty when it was the device path itself
    std::string device;      // the device path
    OpenFault fault = OpenFault::Other;
    int error = 0;           // the errno behind it
    std::string group;       // PermissionDenied: the device's owner group, when that group may read and write it
    std::string ownership;   // PermissionDenied: "owner root, group root, mode 0600"
    std::string detail;      // PortMapUnreadable: the store's own text; NotAComName: why the name is none
};

// The failure of open(2), flock(2) or the terminal check on `device`, errno `error`.
OpenFailure classify_open_error(const std::string& device, int error);

// The failure of a COM name whose device the serial port map could not give: `why` is the
// store's text.
OpenFailure port_map_unreadable(const std::string& port, const std::string& why);

// The one-line text: "COM3 (/dev/ttyUSB0): permission denied; ...".
std::string describe(const OpenFailure& failure);

// True for a failure that waiting will not change (permission denied, not a terminal, a
// directory, a symlink loop, an unreadable port map); a missing device can be plugged in and a
// busy one freed.
bool waiting_will_not_help(const OpenFailure& failure);

// The line for a port that opened but whose printer never answered: "COM3 (/dev/ttyUSB0) does
// not answer: check that the printer is switched on, its cable, and that it runs at 115200 baud".
// `port` may be empty when only the device is known.
std::string describe_no_answer(const std::string& port, const std::string& device, int baud);

// Writes describe(failure) on standard error, after the program's name, and returns it for the
// caller's own log. A claim retries a missing or busy port many times a second: the same line for
// the same device is told again only after kRepeatQuietMs, or once the device has opened; until
// then this writes nothing and returns nothing.
inline constexpr uint64_t kRepeatQuietMs = 60'000;
std::optional<std::string> report_open_failure(const OpenFailure& failure);
// The device opened: its next failure is told at once.
void forget_open_failure(const std::string& device);

// Whether this account can open the port `name` (a COM name or a device path) now: opens it
// without touching its settings, takes and drops the lock, and closes it. Nothing when it can.
std::optional<OpenFailure> probe_port(const std::string& name);

}  // namespace korvel::serial
