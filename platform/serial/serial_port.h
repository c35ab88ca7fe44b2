#pragma once
// RS-232 on termios with the Win32 semantics the drivers rely on: exclusive open, the DCB
// fields, COMMTIMEOUTS kept with poll() on a monotonic clock, PurgeComm, FlushFileBuffers and
// EscapeCommFunction. Reads are buffered: one read(2) takes whatever the kernel has ready, so
// reading byte by byte does not cost a system call per byte. Every wait looks at the calling
// thread's stop flag at least every rtl::kStopPollMs and then fails with ERROR_OPERATION_ABORTED;
// reads, writes and the flush also take the caller's own limit, which ends them as a time-out.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/rtl/wait.h"
#include "platform/serial/open_failure.h"

namespace korvel::serial {

// Win32 DCB, the fields the drivers read and write.
struct DCB {
    uint32_t DCBlength = 28;
    uint32_t BaudRate = 9600;
    uint32_t Flags = 0;            // bit 0 fBinary, 1 fParity, 2 fOutxCtsFlow, 3 fOutxDsrFlow,
                                   // 4-5 fDtrControl, 6 fDsrSensitivity, 7 fTXContinueOnXoff,
                                   // 8 fOutX, 9 fInX, 10 fErrorChar, 11 fNull, 12-13 fRtsControl,
                                   // 14 fAbortOnError
    uint16_t wReserved = 0;
    uint16_t XonLim = 2048;
    uint16_t XoffLim = 512;
    uint8_t ByteSize = 8;
    uint8_t Parity = 0;            // 0 none, 1 odd, 2 even, 3 mark, 4 space
    uint8_t StopBits = 0;          // 0 one, 1 one and a half, 2 two
    char XonChar = 0x11;
    char XoffChar = 0x13;
    char ErrorChar = 0;
    char EofChar = 0;
    char EvtChar = 0;
    uint16_t wReserved1 = 0;
};

struct COMMTIMEOUTS {
    uint32_t ReadIntervalTimeout = 0;
    uint32_t ReadTotalTimeoutMultiplier = 0;
    uint32_t ReadTotalTimeoutConstant = 0;
    uint32_t WriteTotalTimeoutMultiplier = 0;
    uint32_t WriteTotalTimeoutConstant = 0;
};

constexpr uint32_t MAXDWORD = 0xFFFFFFFFu;
constexpr uint32_t PURGE_TXABORT = 0x01, PURGE_RXABORT = 0x02, PURGE_TXCLEAR = 0x04, PURGE_RXCLEAR = 0x08;
enum EscapeFunction : uint32_t { SETRTS = 3, CLRRTS = 4, SETDTR = 5, CLRDTR = 6 };

// Win32 error codes that last_error() reports.
constexpr uint32_t ERROR_FILE_NOT_FOUND = 2, ERROR_ACCESS_DENIED = 5, ERROR_INVALID_HANDLE = 6,
                   ERROR_GEN_FAILURE = 31, ERROR_INVALID_PARAMETER = 87, ERROR_OPERATION_ABORTED = 995;

// The device of COM port n: the value whose data is "COMn" under
// HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM names it; without one, /dev/ttyS<n-1>.
std::string device_for_com(int n);
// Resolves a CreateFile name: "\\.\COM7", "COM7" or a device path.
std::string resolve_port_name(const std::string& name);
// Ports for a configurator: every "COMn" of the map plus the COM numbers of tty devices that exist.
std::vector<std::string> list_com_ports();

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // CreateFile(name, read|write, no sharing, OPEN_EXISTING): exclusive (TIOCEXCL and flock),
    // raw mode, DTR and RTS lowered. False with last_error() and open_failure() set on failure.
    bool open(const std::string& name);
    // Why the last open failed; nothing after a successful one.
    const std::optional<OpenFailure>& open_failure() const { return open_failure_; }
    void close();
    bool is_open() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    bool GetCommState(DCB& dcb);
    bool SetCommState(const DCB& dcb);     // fails for what termios cannot do (1.5 stop bits)
    bool SetCommTimeouts(const COMMTIMEOUTS& t);
    bool GetCommTimeouts(COMMTIMEOUTS& t) const;
    bool SetupComm(uint32_t in_queue, uint32_t out_queue);   // accepted, nothing to do
    bool PurgeComm(uint32_t flags);
    // Waits until the line has sent everything written (false when stopped or past the limit).
    bool FlushFileBuffers(const rtl::WaitLimit& limit = std::nullopt);
    bool EscapeCommFunction(uint32_t func);  // on a pseudo-terminal the modem lines fail quietly (false)

    // ReadFile: waits by the COMMTIMEOUTS rules, but not past limit; true with got < n on a
    // time-out, false on error.
    bool ReadFile(void* buf, uint32_t n, uint32_t& got, const rtl::WaitLimit& limit = std::nullopt);
    // WriteFile: whole write within the write time-outs and the limit; true with written < n on a time-out.
    bool WriteFile(const void* buf, uint32_t n, uint32_t& written, const rtl::WaitLimit& limit = std::nullopt);
    // Bytes read from the kernel that the next ReadFile hands out without waiting.
    size_t buffered() const { return rx_.size() - rx_pos_; }
    // The buffered bytes, valid until the next read; skip_buffered(n) reads the first n of them.
    std::span<const uint8_t> buffered_bytes() const { return std::span(rx_).subspan(rx_pos_); }
    void skip_buffered(size_t n);

    uint32_t last_error() const { return last_error_; }

private:
    enum class Fill { Data, Nothing, Stopped, Error };
    bool fail(uint32_t error);
    uint32_t take_buffered(uint8_t* out, uint32_t n);
    // Waits up to wait_us (-1: no time-out) and not past limit for the kernel's bytes and reads
    // what it has into rx_.
    Fill fill(int64_t wait_us, const rtl::WaitLimit& limit);

    int fd_ = -1;
    DCB dcb_{};                 // the last DCB set: keeps the fields termios has no place for
    COMMTIMEOUTS timeouts_{};
    uint32_t last_error_ = 0;
    std::optional<OpenFailure> open_failure_;
    std::vector<uint8_t> rx_;   // bytes read from the kernel and not yet handed out
    size_t rx_pos_ = 0;
};

}  // namespace korvel::serial
