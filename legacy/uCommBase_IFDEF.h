#pragma once
// TBaseCommPort: the plain serial port under the legacy drivers. It opens COM port n with a fixed
// set-up (8N1 as the fields say, no flow control, DTR and RTS off) and fixed time-outs, and reads
// and writes bytes, raising std::runtime_error with a short English text on every failure.
// Its reads keep the COMMTIMEOUTS rules on the clock in use (platform/rtl/clock.h) and end at
// once on a stop request of the calling thread, looking at it at least every rtl::kStopPollMs.
#include <cstdint>
#include <optional>

#include "platform/rtl/wait.h"
#include "platform/serial/serial_port.h"

namespace korvel::legacy {

class TBaseCommPort {
public:
    TBaseCommPort(int32_t Port, int32_t BaudRate, uint8_t StopBits, uint8_t Parity, uint8_t ByteSize);
    virtual ~TBaseCommPort();
    TBaseCommPort(const TBaseCommPort&) = delete;
    TBaseCommPort& operator=(const TBaseCommPort&) = delete;

    // Nothing when open. Raises "Error openning.", "Error GetCommState.", "Error setting DCB." or
    // "Error setting timeouts."; a port whose set-up failed is closed again.
    void Open();
    // Two further ways to open, for adapters that refuse parts of a full set-up: the port's line
    // settings are kept but for speed, data bits, parity and stop bits; the time-outs are
    // CommTimeouts as they stand. Open_USB clears every flag bit of the line (no flow control,
    // DTR and RTS off); Open_USB_Handshake raises DTR and RTS. Nothing when open; "Error
    // openning." when the device does not open; a refused setting after that is logged, not
    // raised, and the port stays open.
    void Open_USB();
    void Open_USB_Handshake();
    void Close();

    // One read of up to Length bytes; fewer when the time-outs end it.
    uint32_t ReadBuffer(void* Buffer, uint32_t Length);
    // One write of Length bytes.
    uint32_t WriteBuffer(const void* Buffer, uint32_t Length);
    // Exactly one byte; 0 without reading on a closed port.
    uint8_t ReadByte();
    // One byte and a flush; nothing on a closed port.
    void WriteByte(uint8_t Value);
    // Exactly two bytes, low byte first; 0 without reading on a closed port.
    uint16_t ReadWord();
    // Two bytes, low byte first, no flush; nothing on a closed port.
    void WriteWord(uint16_t Value);
    // Drops what is pending in both directions.
    void Purge();

    int Handle() const { return port_.fd(); }   // -1 while closed
    // Why the last Open could not open the device; nothing after one that could.
    const std::optional<serial::OpenFailure>& open_failure() const { return port_.open_failure(); }
    bool Active() const { return port_.is_open(); }

    int32_t Port() const { return FPort; }
    void set_Port(int32_t v) { FPort = v; }
    int32_t BaudRate() const { return FBaudRate; }
    void set_BaudRate(int32_t v) { FBaudRate = v; }
    uint8_t StopBits() const { return FStopBits; }
    void set_StopBits(uint8_t v) { FStopBits = v; }
    uint8_t Parity() const { return FParity; }
    void set_Parity(uint8_t v) { FParity = v; }
    uint8_t ByteSize() const { return FByteSize; }
    void set_ByteSize(uint8_t v) { FByteSize = v; }
    const serial::COMMTIMEOUTS& CommTimeouts() const { return FCommTimeouts; }
    void set_CommTimeouts(const serial::COMMTIMEOUTS& v) { FCommTimeouts = v; }
    // A moment on the clock in use past which no read or write waits, whatever the time-outs
    // say (a caller with a deadline of its own: a claim); none by default.
    void set_wait_limit(const rtl::WaitLimit& limit) { wait_limit_ = limit; }
    const rtl::WaitLimit& wait_limit() const { return wait_limit_; }

protected:
    int32_t FPort;
    int32_t FBaudRate;
    uint8_t FStopBits;
    uint8_t FParity;
    uint8_t FByteSize;
    serial::COMMTIMEOUTS FCommTimeouts;

private:
    // Reads up to n bytes by the read time-outs: n × multiplier + constant in all, the interval
    // between bytes once one has come. False when the port failed, or a stop request or the wait
    // limit ended it.
    bool read_some(uint8_t* out, uint32_t n, uint32_t& got);
    // Waits up to left_ms on the clock in use for bytes on the line; false on a stop request or
    // a failed port.
    bool wait_for_line(uint64_t left_ms);
    bool write_all(const void* buffer, uint32_t n, uint32_t& written);
    [[noreturn]] void fail_setup(const char* text);
    // Opens the device of FPort; raises "Error openning." when it does not open.
    void open_device();
    // Hands the write time-outs of FCommTimeouts to the port; read_some keeps the read time-outs.
    bool apply_timeouts();
    void open_usb(bool handshake);

    serial::SerialPort port_;
    rtl::WaitLimit wait_limit_;
};

}  // namespace korvel::legacy
