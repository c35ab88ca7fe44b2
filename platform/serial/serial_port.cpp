/*
 * Gives a Linux terminal device the behaviour of a Win32 serial port. open() resolves the name,
 * locks the device and puts it in raw mode; the other calls need that open descriptor and
 * otherwise fail with ERROR_INVALID_HANDLE. ReadFile() and WriteFile() apply the stored
 * COMMTIMEOUTS themselves, since the descriptor does not block, and wait through rtl::wait_fd() so
 * that a stop request or the caller's limit can end them. Input passes through a buffer, rx_ with
 * the read position rx_pos_, which fill() loads and take_buffered() empties. Failures leave a
 * Win32 code in last_error_.
 */
#include "platform/serial/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <optional>
#include <thread>

#include "platform/rtl/hand_off.h"
#include "platform/rtl/stop.h"
#include "platform/serial/com_name.h"
#include "platform/serial/termios_dcb.h"

namespace korvel::serial {

namespace {

constexpr size_t kReadChunk = 4096;
// Negative, so it can go straight to wait_fd(), which takes a negative time as no time-out.
constexpr int64_t kNoLimit = -1;

// Times are kept in microseconds so that a time-out of n ms never ends before n ms.
int64_t now_us() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Microseconds left until a deadline (kNoLimit: none), or kNoLimit.
int64_t remaining(int64_t deadline) {
    // A deadline already passed gives 0; a negative remainder would read as no limit at all.
    return deadline == kNoLimit ? kNoLimit : std::max<int64_t>(deadline - now_us(), 0);
}

// kNoLimit is -1 and would win a plain min(), so it is sorted out first.
int64_t earlier(int64_t a, int64_t b) {
    if (a == kNoLimit) return b;
    if (b == kNoLimit) return a;
    return std::min(a, b);
}

int64_t us(int64_t ms) { return ms * 1000; }

// The total of a multiplier and constant pair for n bytes, in ms; none when both are zero.
std::optional<int64_t> total_ms(uint32_t multiplier, uint32_t constant, uint32_t n) {
    if (multiplier == 0 && constant == 0) return std::nullopt;
    // A multiplier of 10 and a constant of 100 give 10 * 20 + 100 = 300 ms for 20 bytes.
    return int64_t{multiplier} * n + constant;
}

// How long a line at `baud` takes to send `bytes` (eleven bits each at most), at most one slice
// of a stoppable wait and at least a millisecond.
int64_t send_time_us(int bytes, uint32_t baud) {
    const int64_t slice = int64_t{rtl::kStopPollMs} * 1000;
    // A baud rate of 0 would divide by zero.
    if (baud == 0) return slice;
    // One byte at 115200 baud takes 11 * 1000000 / 115200 = 95 us and is raised to 1000, so that
    // the flush loop does not spin.
    return std::clamp<int64_t>(int64_t{bytes} * 11 * 1000000 / baud, 1000, slice);
}

// These requests set or clear the named lines and leave the others as they are.
bool set_modem_lines(int fd, int lines, bool on) { return ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &lines) == 0; }

}  // namespace

SerialPort::~SerialPort() { close(); }

// Returns false so that a caller can record the code and leave in one expression, as in "ok ||
// fail(code)".
bool SerialPort::fail(uint32_t error) {
    last_error_ = error;
    return false;
}

namespace {

// The name asked for when it is not the device path itself ("COM3" of "\\.\COM3").
std::string asked_name(const std::string& name, const std::string& path) {
    const std::string_view prefix = "\\\\.\\";
    std::string asked = name.starts_with(prefix) ? name.substr(prefix.size()) : name;
    // Empty when the caller gave the device path, so that the message does not show it twice.
    return asked == path ? std::string() : asked;
}

OpenFailure failure_of(const std::string& name, const std::string& path, int error) {
    OpenFailure failure = classify_open_error(path, error);
    failure.port = asked_name(name, path);
    return failure;
}

// Opens the device `name` names as a terminal and takes its lock: the descriptor, or -1 with
// `failure` set. root passes TIOCEXCL, so the lock is what keeps a second opener out (this
// process too: each open is a description of its own).
int open_locked(const std::string& name, std::string& path, termios& t, OpenFailure& failure) {
    // Checked before resolving: "COM0" would otherwise pass through resolve_port_name() unchanged
    // and be opened as a file of that name.
    if (const std::optional<std::string> why = malformed_com_name(name)) {
        failure.port = name;
        failure.fault = OpenFault::NotAComName;
        failure.detail = *why;
        return -1;
    }
    try {
        path = resolve_port_name(name);
    } catch (const std::exception& e) {
        failure = port_map_unreadable(asked_name(name, ""), e.what());
        return -1;
    }
    // The error arrives by value, so closing the descriptor here cannot change the errno that is
    // reported.
    const auto fail_with = [&](int fd, int error) {
        if (fd >= 0) ::close(fd);
        failure = failure_of(name, path, error);
        return -1;
    };
    // O_NONBLOCK keeps open() from waiting for a carrier and makes reads and writes return EAGAIN,
    // on which fill() and WriteFile() rely. O_NOCTTY keeps the port from becoming the program's
    // controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail_with(fd, errno);
    if (!isatty(fd)) return fail_with(fd, ENOTTY);
    if (tcgetattr(fd, &t) != 0) return fail_with(fd, errno);
    // Does not wait for the lock: a holder elsewhere gives EWOULDBLOCK, which is classified as
    // InUse. Closing the descriptor gives the lock up again.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return fail_with(fd, errno);
    return fd;
}

// Several faults share one Win32 code, so the exact reason has to be read from open_failure().
uint32_t win32_error(const OpenFailure& f) {
    switch (f.fault) {
    case OpenFault::PermissionDenied: case OpenFault::InUse: return ERROR_ACCESS_DENIED;
    case OpenFault::NoSuchDevice: case OpenFault::NotATerminal: case OpenFault::Directory:
    case OpenFault::SymlinkLoop: return ERROR_FILE_NOT_FOUND;
    case OpenFault::NotAComName: return ERROR_FILE_NOT_FOUND;
    case OpenFault::PortMapUnreadable: case OpenFault::Other: break;
    }
    return ERROR_GEN_FAILURE;
}

}  // namespace

std::optional<OpenFailure> probe_port(const std::string& name) {
    std::string path;
    termios t{};
    OpenFailure failure;
    // The settings are read into t but not written back, so a probe leaves the line as it was.
    const int fd = open_locked(name, path, t, failure);
    if (fd < 0) return failure;
    ::close(fd);
    return std::nullopt;
}

bool SerialPort::open(const std::string& name) {
    // Has to come first: the port's own lock would otherwise make a second open of the same device
    // fail as in use.
    close();
    open_failure_.reset();
    std::string path;
    termios t{};
    OpenFailure failure;
    const int fd = open_locked(name, path, t, failure);
    if (fd < 0) {
        open_failure_ = failure;
        return fail(win32_error(failure));
    }
    cfmakeraw(&t);
    // CLOCAL ignores the modem's carrier line, so a cable without it still works; CREAD turns the
    // receiver on.
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &t) != 0) {
        // Built before the close below, while errno still belongs to tcsetattr.
        open_failure_ = failure_of(name, path, errno);
        ::close(fd);
        return fail(ERROR_GEN_FAILURE);
    }
    ioctl(fd, TIOCEXCL);
    set_modem_lines(fd, TIOCM_DTR | TIOCM_RTS, false);   // pseudo-terminals have none: ignored
    fd_ = fd;
    dcb_ = termios_to_dcb(t, DCB{});
    // All zero means no time-outs: until SetCommTimeouts() is called, a read waits until it has
    // all its bytes unless a limit, a stop or an error ends it.
    timeouts_ = {};
    rx_.clear();
    rx_pos_ = 0;
    last_error_ = 0;
    // Uses the resolved path, the key under which report_open_failure() stores a failure that has
    // a device.
    forget_open_failure(path);
    return true;
}

void SerialPort::close() {
    // May be called again, or on a port that was never opened; open() and the destructor rely on
    // it.
    if (fd_ < 0) return;
    ioctl(fd_, TIOCNXCL);   // the exclusive flag outlives this descriptor while others hold the tty
    ::close(fd_);
    fd_ = -1;
    rx_.clear();
    rx_pos_ = 0;
}

bool SerialPort::GetCommState(DCB& dcb) {
    termios t{};
    if (fd_ < 0) return fail(ERROR_INVALID_HANDLE);
    if (tcgetattr(fd_, &t) != 0) return fail(ERROR_GEN_FAILURE);
    dcb = termios_to_dcb(t, dcb_);
    return true;
}

bool SerialPort::SetCommState(const DCB& dcb) {
    termios t{};
    if (fd_ < 0) return fail(ERROR_INVALID_HANDLE);
    // Starts from the live settings, so that dcb_to_termios() works on what the device has now.
    if (tcgetattr(fd_, &t) != 0) return fail(ERROR_GEN_FAILURE);
    if (!dcb_to_termios(dcb, t)) return fail(ERROR_INVALID_PARAMETER);
    if (tcsetattr(fd_, TCSANOW, &t) != 0) return fail(ERROR_GEN_FAILURE);
    // Stored after the device has accepted the settings, so a refused DCB leaves the previous one
    // in place.
    dcb_ = dcb;
    // Modem lines follow the DCB's line control; pseudo-terminals have none.
    set_modem_lines(fd_, TIOCM_DTR, dtr_control(dcb) == kControlEnable);
    // Under handshake control RTS is not forced to a fixed level here.
    if (rts_control(dcb) != kControlHandshake) set_modem_lines(fd_, TIOCM_RTS, rts_control(dcb) == kControlEnable);
    return true;
}

bool SerialPort::SetCommTimeouts(const COMMTIMEOUTS& t) {
    if (fd_ < 0) return fail(ERROR_INVALID_HANDLE);
    // Kept in this object alone; a read or write looks at them when it starts.
    timeouts_ = t;
    return true;
}

bool SerialPort::GetCommTimeouts(COMMTIMEOUTS& t) const {
    // A const method cannot call fail(), so last_error_ keeps its earlier value here.
    if (fd_ < 0) return false;
    t = timeouts_;
    return true;
}

// The requested queue sizes are ignored; the call just checks that the port is open.
bool SerialPort::SetupComm(uint32_t, uint32_t) { return fd_ >= 0 || fail(ERROR_INVALID_HANDLE); }

bool SerialPort::PurgeComm(uint32_t flags) {
    if (fd_ < 0) return fail(ERROR_INVALID_HANDLE);
    // An unknown bit is refused before anything is thrown away.
    if (flags & ~(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR)) return fail(ERROR_INVALID_PARAMETER);
    const bool rx = flags & (PURGE_RXABORT | PURGE_RXCLEAR);
    const bool tx = flags & (PURGE_TXABORT | PURGE_TXCLEAR);
    // Bytes already fetched from the kernel must go as well, or the next ReadFile() would return
    // input from before the purge.
    if (rx) {
        rx_.clear();
        rx_pos_ = 0;
    }
    if (!rx && !tx) return true;
    return tcflush(fd_, rx && tx ? TCIOFLUSH : rx ? TCIFLUSH : TCOFLUSH) == 0 || fail(ERROR_GEN_FAILURE);
}

bool SerialPort::FlushFileBuffers(const rtl::WaitLimit& limit) {
    if (fd_ < 0) return fail(ERROR_INVALID_HANDLE);
    // tcdrain cannot be cut short: the kernel's output queue is waited for here, in slices, and
    // tcdrain then waits only for what the device itself still holds.
    for (;;) {
        int queued = 0;
        if (ioctl(fd_, TIOCOUTQ, &queued) != 0) return fail(ERROR_GEN_FAILURE);
        // Tested before the stop flag and the limit, so a queue that is already empty counts as
        // flushed whatever they say.
        if (queued <= 0) break;
        if (rtl::stop_requested()) return fail(ERROR_OPERATION_ABORTED);
        if (rtl::limit_passed(limit)) return fail(ERROR_GEN_FAILURE);
        rtl::hand_off_before_blocking();
        // Sleeps for about as long as the queued bytes need on the line, but no longer than one
        // stop slice, and then asks again.
        std::this_thread::sleep_for(std::chrono::microseconds(send_time_us(queued, dcb_.BaudRate)));
    }
    return tcdrain(fd_) == 0 || fail(ERROR_GEN_FAILURE);
}

bool SerialPort::EscapeCommFunction(uint32_t func) {
    if (fd_ < 0) return fail(ERROR_INVALID_HANDLE);
    switch (func) {
    case SETRTS: case CLRRTS:
        return set_modem_lines(fd_, TIOCM_RTS, func == SETRTS) || fail(ERROR_GEN_FAILURE);
    case SETDTR: case CLRDTR:
        return set_modem_lines(fd_, TIOCM_DTR, func == SETDTR) || fail(ERROR_GEN_FAILURE);
    default:
        return fail(ERROR_INVALID_PARAMETER);
    }
}

uint32_t SerialPort::take_buffered(uint8_t* out, uint32_t n) {
    // Takes what is there if that is less than n, and may be 0.
    const auto count = static_cast<uint32_t>(std::min<size_t>(n, rx_.size() - rx_pos_));
    if (count == 0) return 0;
    std::memcpy(out, rx_.data() + rx_pos_, count);
    skip_buffered(count);
    return count;
}

void SerialPort::skip_buffered(size_t n) {
    rx_pos_ += std::min(n, buffered());
    // Starting over at 0 once all is consumed leaves the buffer empty, ready for the next fill().
    if (rx_pos_ == rx_.size()) {
        rx_.clear();
        rx_pos_ = 0;
    }
}

// Waits for input and loads one chunk. It overwrites rx_, so it may be called only when everything
// buffered has been taken; ReadFile() sees to that by draining the buffer first.
SerialPort::Fill SerialPort::fill(int64_t wait_us, const rtl::WaitLimit& limit) {
    short revents = 0;
    switch (rtl::wait_fd(fd_, POLLIN, wait_us, limit, revents)) {
    case rtl::WaitEnd::Ready: break;
    case rtl::WaitEnd::TimedOut: return Fill::Nothing;
    case rtl::WaitEnd::Stopped: return Fill::Stopped;
    case rtl::WaitEnd::Failed: return Fill::Error;
    }
    // Gives read() room for a full chunk; the size is cut to what really came right after.
    rx_.resize(kReadChunk);
    const ssize_t got = ::read(fd_, rx_.data(), kReadChunk);
    rx_.resize(got > 0 ? static_cast<size_t>(got) : 0);
    rx_pos_ = 0;
    if (got > 0) return Fill::Data;
    // Ready does not guarantee a byte: the input may be gone by now or a signal may have struck,
    // and the caller simply waits again.
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return Fill::Nothing;
    return Fill::Error;   // end of file: the line hung up
}

// Loops over taking buffered bytes, working out how long it may still wait, and filling again. A
// time-out or a passed limit is a success with got below n, as in Win32, so callers must look at
// got. After a stop or an error, got still tells how many bytes were copied.
bool SerialPort::ReadFile(void* buf, uint32_t n, uint32_t& got, const rtl::WaitLimit& limit) {
    got = 0;
    if (fd_ < 0) return fail(ERROR_INVALID_HANDLE);
    if (n == 0) return true;
    auto* out = static_cast<uint8_t*>(buf);
    const COMMTIMEOUTS& t = timeouts_;
    // MAXDWORD interval with zero totals: only what has arrived. MAXDWORD interval and
    // multiplier with a constant: return as soon as anything is there, wait up to the constant.
    const bool at_once = t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == 0 &&
                         t.ReadTotalTimeoutConstant == 0;
    // In this mode the constant alone is the total; multiplying MAXDWORD by n would give a
    // meaningless time.
    const bool any_byte = t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == MAXDWORD &&
                          t.ReadTotalTimeoutConstant != 0 && t.ReadTotalTimeoutConstant != MAXDWORD;
    const auto total = any_byte ? std::optional<int64_t>(t.ReadTotalTimeoutConstant)
                                : total_ms(t.ReadTotalTimeoutMultiplier, t.ReadTotalTimeoutConstant, n);
    const int64_t start = now_us();
    const int64_t deadline = total ? start + us(*total) : kNoLimit;
    int64_t last_byte = start;
    for (;;) {
        got += take_buffered(out + got, n - got);
        // Comes before the time checks, so buffered bytes are delivered even when the deadline has
        // passed.
        if (got == n || (got > 0 && any_byte)) return true;
        int64_t wait = at_once ? 0 : remaining(deadline);
        // The gap between bytes counts only once the first has come. With an interval of 50 ms, a
        // last byte 20 ms ago and 200 ms of the total left, the wait is 30 ms.
        if (got > 0 && t.ReadIntervalTimeout != 0 && !at_once)
            wait = earlier(wait, std::max<int64_t>(last_byte + us(t.ReadIntervalTimeout) - now_us(), 0));
        if (wait == 0 && !at_once) return true;   // time-out with what has come
        switch (fill(wait, limit)) {
        case Fill::Data:
            last_byte = now_us();
            break;
        case Fill::Nothing:
            // An expired wait otherwise goes round once more, and the time check above then ends
            // the read.
            if (at_once || rtl::limit_passed(limit)) return true;
            break;
        case Fill::Stopped:
            return fail(ERROR_OPERATION_ABORTED);
        case Fill::Error:
            return fail(ERROR_GEN_FAILURE);
        }
    }
}

// Writes as much as the device takes, waits for room and repeats. Running out of time is a success
// with written below n, so a caller must compare the two.
bool SerialPort::WriteFile(const void* buf, uint32_t n, uint32_t& written, const rtl::WaitLimit& limit) {
    written = 0;
    if (fd_ < 0) return fail(ERROR_INVALID_HANDLE);
    const auto* in = static_cast<const uint8_t*>(buf);
    const auto total = total_ms(timeouts_.WriteTotalTimeoutMultiplier, timeouts_.WriteTotalTimeoutConstant, n);
    const int64_t deadline = total ? now_us() + us(*total) : kNoLimit;
    while (written < n) {
        const ssize_t done = ::write(fd_, in + written, n - written);
        if (done > 0) {
            written += static_cast<uint32_t>(done);
            continue;
        }
        if (done < 0 && errno == EINTR) continue;
        // Zero is tested first, because errno has a meaning only after a result of -1.
        if (done == 0 || errno != EAGAIN) return fail(ERROR_GEN_FAILURE);
        const int64_t wait = remaining(deadline);
        if (wait == 0) return true;   // time-out with part written
        short revents = 0;
        switch (rtl::wait_fd(fd_, POLLOUT, wait, limit, revents)) {
        case rtl::WaitEnd::Ready: break;
        case rtl::WaitEnd::TimedOut:
            if (rtl::limit_passed(limit)) return true;
            // Tries one more write; if there is still no room, the remaining time is 0 and the
            // call ends above.
            continue;
        case rtl::WaitEnd::Stopped: return fail(ERROR_OPERATION_ABORTED);
        case rtl::WaitEnd::Failed: return fail(ERROR_GEN_FAILURE);
        }
        // A hang-up or error without room to write will not clear by waiting, so the write ends
        // here instead of polling again.
        if ((revents & (POLLERR | POLLHUP)) && !(revents & POLLOUT)) return fail(ERROR_GEN_FAILURE);
    }
    return true;
}

}  // namespace korvel::serial
