#include "legacy/uCommBase_IFDEF.h"

#include <poll.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "legacy/legacy_log.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/wait.h"
#include "platform/serial/printer_line.h"
#include "platform/serial/termios_dcb.h"

namespace korvel::legacy {

namespace {

// The time-outs of Create; Open replaces them with those of kOpenTimeouts.
constexpr serial::COMMTIMEOUTS kCreateTimeouts{1000, 0, 1200, 1000, 1000};
constexpr serial::COMMTIMEOUTS kOpenTimeouts{3000, 1, 3000, 1, 1000};

// DCB flag bits 0..14: fBinary on; parity check, flow control, DTR and RTS control and the
// rest off. The bits above keep the port's values.
constexpr uint32_t kManagedFlags = 0x7FFF;
constexpr uint32_t kDcbLength = 28;   // sizeof(DCB) on Win32
// Open_USB_Handshake: of bits 0..14 only fBinary, DTR on, fTXContinueOnXoff and RTS on.
constexpr uint32_t kFlagTXContinueOnXoff = 1u << 7;
constexpr uint32_t kHandshakeFlags = serial::kFlagBinary | serial::kControlEnable << serial::kDtrControlShift |
                                     kFlagTXContinueOnXoff | serial::kControlEnable << serial::kRtsControlShift;

// A read's first wait on the line when nothing has come, and its slices on a clock that real time
// does not move (a test's).
constexpr uint32_t kReadSliceMs = 5;
constexpr uint64_t kNoTimeout = std::numeric_limits<uint64_t>::max();

}  // namespace

TBaseCommPort::TBaseCommPort(int32_t Port, int32_t BaudRate, uint8_t StopBits, uint8_t Parity, uint8_t ByteSize)
    : FPort(Port), FBaudRate(BaudRate), FStopBits(StopBits), FParity(Parity), FByteSize(ByteSize),
      FCommTimeouts(kCreateTimeouts) {}

TBaseCommPort::~TBaseCommPort() { Close(); }

void TBaseCommPort::fail_setup(const char* text) {
    port_.close();
    throw std::runtime_error(text);
}

void TBaseCommPort::open_device() {
    try {
        port_.open("\\\\.\\COM" + std::to_string(FPort));
    } catch (const std::exception& e) {
        WriteLegacyLogLine("Hm... . I can't touch the \"COM" + std::to_string(FPort) + "\" port. Error: " + e.what());
    }
    if (!Active()) {
        if (const auto line = serial::open_failure_line(port_)) WriteLegacyLogLine(*line);
        throw std::runtime_error("Error openning.");
    }
}

// The port hands out what it has at once; read_some keeps the read time-outs itself, on the clock
// in use, so that the printer's long waits can run on a virtual clock in tests.
bool TBaseCommPort::apply_timeouts() {
    const serial::COMMTIMEOUTS port_timeouts{serial::MAXDWORD, 0, 0, FCommTimeouts.WriteTotalTimeoutMultiplier,
                                             FCommTimeouts.WriteTotalTimeoutConstant};
    return port_.SetCommTimeouts(port_timeouts);
}

void TBaseCommPort::Open() {
    if (Active()) return;
    open_device();

    serial::DCB dcb;
    if (!port_.GetCommState(dcb)) fail_setup("Error GetCommState.");
    dcb.DCBlength = kDcbLength;
    dcb.XonLim = 2048;
    dcb.XoffLim = 512;
    dcb.XonChar = 17;
    dcb.XoffChar = 19;
    dcb.EofChar = 0;
    dcb.EvtChar = 0;
    dcb.ErrorChar = 0;
    dcb.BaudRate = static_cast<uint32_t>(FBaudRate);
    dcb.StopBits = FStopBits;
    dcb.Parity = FParity;
    dcb.ByteSize = FByteSize;
    dcb.Flags = (dcb.Flags & ~kManagedFlags) | serial::kFlagBinary;
    if (!port_.SetCommState(dcb)) fail_setup("Error setting DCB.");

    FCommTimeouts = kOpenTimeouts;
    if (!apply_timeouts()) fail_setup("Error setting timeouts.");
    if (!port_.SetupComm(32768, 1024)) fail_setup("Error setting timeouts.");
}

void TBaseCommPort::Open_USB() { open_usb(false); }

void TBaseCommPort::Open_USB_Handshake() { open_usb(true); }

void TBaseCommPort::open_usb(bool handshake) {
    if (Active()) return;
    open_device();

    // A block that cannot be read starts from the defaults; a refusal of it is logged below.
    serial::DCB dcb;
    port_.GetCommState(dcb);
    dcb.BaudRate = static_cast<uint32_t>(FBaudRate);
    dcb.ByteSize = FByteSize;
    dcb.Parity = FParity;
    dcb.StopBits = FStopBits;
    if (handshake) {
        dcb.DCBlength = kDcbLength;
        dcb.XonLim = 2048;
        dcb.XoffLim = 2048;
        dcb.Flags = (dcb.Flags & ~kManagedFlags) | kHandshakeFlags;
    } else {
        dcb.Flags = 0;
    }
    if (!port_.SetCommState(dcb))
        for (const std::string& line : serial::refused_line_lines(dcb, port_.last_error())) WriteLegacyLogLine(line);
    if (!apply_timeouts()) WriteLegacyLogLine("TBaseCommPort.Open : error setting timeouts.");
}

void TBaseCommPort::Close() { port_.close(); }

void TBaseCommPort::Purge() {
    if (Active()) port_.PurgeComm(serial::PURGE_TXCLEAR | serial::PURGE_RXCLEAR);
}

bool TBaseCommPort::read_some(uint8_t* out, uint32_t n, uint32_t& got) {
    got = 0;
    const serial::COMMTIMEOUTS& t = FCommTimeouts;
    const bool at_once = t.ReadIntervalTimeout == serial::MAXDWORD && t.ReadTotalTimeoutMultiplier == 0 &&
                         t.ReadTotalTimeoutConstant == 0;
    const bool has_total = t.ReadTotalTimeoutMultiplier != 0 || t.ReadTotalTimeoutConstant != 0;
    const uint64_t total_ms = uint64_t{t.ReadTotalTimeoutMultiplier} * n + t.ReadTotalTimeoutConstant;
    // The clock is looked at only once the port has nothing: bytes that have come are read at
    // once, and a byte taken counts as come at the next look.
    std::optional<uint64_t> start;
    std::optional<uint64_t> last_byte;
    bool byte_since_look = false;
    while (got < n) {
        uint32_t k = 0;
        if (!port_.ReadFile(out + got, n - got, k)) return false;
        if (k > 0) {
            got += k;
            byte_since_look = true;
            continue;
        }
        if (at_once) break;
        const uint64_t now = rtl::clock().now_ms();
        if (!start) start = now;
        if (byte_since_look) last_byte = now;
        byte_since_look = false;
        if (has_total && now - *start >= total_ms) break;
        const bool interval = last_byte && t.ReadIntervalTimeout != 0;
        if (interval && now - *last_byte >= t.ReadIntervalTimeout) break;
        if (rtl::limit_passed(wait_limit_)) return false;
        uint64_t left = has_total ? *start + total_ms - now : kNoTimeout;
        if (interval) left = std::min<uint64_t>(left, *last_byte + t.ReadIntervalTimeout - now);
        if (!wait_for_line(left)) return false;
    }
    return true;
}

// The line is waited for with poll(), which wakes as soon as a byte comes. On the system clock one
// wait covers what is left of the read's time. A test's clock, which real time need not move, is
// slept on in slices as the read's time passes on it.
bool TBaseCommPort::wait_for_line(uint64_t left_ms) {
    const bool system_clock = rtl::system_clock_in_use();
    const uint64_t wait_ms = system_clock ? left_ms : 0;
    short revents = 0;
    const int64_t wait_us = wait_ms == kNoTimeout ? -1 : static_cast<int64_t>(wait_ms * 1000);
    switch (rtl::wait_fd(port_.fd(), POLLIN, wait_us, wait_limit_, revents)) {
        // A line that has hung up is readable for ever without bytes: it is not waited on again at once.
        case rtl::WaitEnd::Ready: return (revents & POLLIN) || rtl::sleep_unless_stopped(kReadSliceMs);
        case rtl::WaitEnd::Stopped:
        case rtl::WaitEnd::Failed: return false;
        case rtl::WaitEnd::TimedOut: break;
    }
    return system_clock || rtl::sleep_unless_stopped(kReadSliceMs);
}

bool TBaseCommPort::write_all(const void* buffer, uint32_t n, uint32_t& written) {
    written = 0;
    return port_.WriteFile(buffer, n, written, wait_limit_);
}

uint32_t TBaseCommPort::ReadBuffer(void* Buffer, uint32_t Length) {
    if (!Active()) throw std::runtime_error("ReadBuffer: not active");
    uint32_t got = 0;
    if (!read_some(static_cast<uint8_t*>(Buffer), Length, got)) throw std::runtime_error("ReadBuffer: ReadFile");
    return got;
}

uint32_t TBaseCommPort::WriteBuffer(const void* Buffer, uint32_t Length) {
    if (!Active()) throw std::runtime_error("WriteBuffer, not Active");
    uint32_t written = 0;
    if (!write_all(Buffer, Length, written)) throw std::runtime_error("WriteBuffer, WriteFile");
    if (written != Length) throw std::runtime_error("WriteBuffer, length");
    return written;
}

uint8_t TBaseCommPort::ReadByte() {
    if (!Active()) return 0;
    uint8_t b = 0;
    uint32_t got = 0;
    if (!read_some(&b, 1, got) || got != 1) throw std::runtime_error("Error reading byte.");
    return b;
}

void TBaseCommPort::WriteByte(uint8_t Value) {
    if (!Active()) return;
    uint32_t written = 0;
    if (!write_all(&Value, 1, written) || written != 1 || !port_.FlushFileBuffers(wait_limit_))
        throw std::runtime_error("Error writing byte.");
}

uint16_t TBaseCommPort::ReadWord() {
    if (!Active()) return 0;
    uint8_t bytes[2] = {};
    uint32_t got = 0;
    if (!read_some(bytes, 2, got) || got != 2) throw std::runtime_error("Error reading word.");
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

void TBaseCommPort::WriteWord(uint16_t Value) {
    if (!Active()) return;
    const uint8_t bytes[2] = {static_cast<uint8_t>(Value & 0xFF), static_cast<uint8_t>(Value >> 8)};
    uint32_t written = 0;
    if (!write_all(bytes, 2, written) || written != 2) throw std::runtime_error("Error writing word.");
}

}  // namespace korvel::legacy
