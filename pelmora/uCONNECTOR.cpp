/*
 * Carries bytes to and from a printer over a serial port or a TCP client, with USE_TCP choosing
 * the way at each call. Open brings the chosen transport up, after which WriteBuffer and ReadByte
 * move data and Clear drops what is left over. Opening and connecting report failures as negative
 * codes, while ReadByte raises when no byte comes. CREATE_TCP has to supply a client before a TCP
 * link can open.
 */
#include "pelmora/uCONNECTOR.h"

#include <stdexcept>

#include "pelmora/log_lines.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"
#include "platform/serial/printer_line.h"

namespace korvel::pelmora {

namespace {

// Which step of opening the serial port failed; its value is Open's result.
struct OpenFailure {
    // Not derived from std::exception, so the general handler in open_serial cannot take it and
    // turn a code such as -5 into -100.
    int code;
};

// The order is read interval, read multiplier, read constant, write multiplier, write constant. By
// the Win32 rule a one-byte read waits up to 0 * 1 + 3200 ms, and a write of 10 bytes up to 10 *
// 3000 + 3000 = 33000 ms.
serial::COMMTIMEOUTS default_timeouts() {
    constexpr uint32_t kReadTotalConstantMs = 3200;
    const std::optional<int32_t> ms = rtl::positive_setting("KORVEL_PELMORA_SILENT_AFTER_MS");
    return {3000, 0, ms ? static_cast<uint32_t>(*ms) : kReadTotalConstantMs, 3000, 3000};
}

}  // namespace

// ---- TFP_TCP ----

TFP_TCP::TFP_TCP(const std::u16string& IP, int TCP_PORT) : TCP_Client(rtl::utf16_to_utf8(IP), TCP_PORT) {}

TFP_TCP::~TFP_TCP() { TCP_Client.disconnect(); }

bool TFP_TCP::GET_CONNECTED_STATE() { return TCP_Client.connected(); }

// Acts only when the wanted state differs from the current one, so a repeated call does nothing
// and gives 0. Exceptions end here as a code, which lets Open and CREATE_TCP test a number.
int TFP_TCP::SET_CONNECTED_STATE(bool State) {
    try {
        if (!State && TCP_Client.connected()) TCP_Client.disconnect();
        if (State && !TCP_Client.connected()) TCP_Client.connect();
        return 0;
    } catch (const std::exception&) {
        return -46;
    }
}

int TFP_TCP::Send_Data(const void* Buffer, int BufLength) {
    try {
        TCP_Client.write(Buffer, static_cast<size_t>(BufLength));
        return 0;
    } catch (const std::exception&) {
        return -43;
    }
}

// ---- TConnector ----

TConnector::TConnector(int Port, int BaudRate, uint8_t StopBits, uint8_t Parity, uint8_t ByteSize)
    : FPort(Port),
      FBaudRate(BaudRate),
      FStopBits(StopBits),
      FParity(Parity),
      FByteSize(ByteSize),
      FCommTimeouts(default_timeouts()) {}

TConnector::~TConnector() {
    // Close still uses the TCP client, so it comes before the reset.
    Close();
    FP_TCP_.reset();
}

void TConnector::log(const std::string& text) const { log_line(LOG_FOLDER, text); }

// The answer concerns only the transport USE_TCP names at this moment; an open serial port does
// not count while the flag is set.
bool TConnector::Active() {
    if (USE_TCP) return FP_TCP_ && FP_TCP_->GET_CONNECTED_STATE();
    return port_.is_open();
}

int TConnector::Open() {
    if (Active()) return 0;
    // With no client created yet the result is -46 too, the same as for a failed connection.
    if (USE_TCP) return FP_TCP_ ? FP_TCP_->SET_CONNECTED_STATE(true) : -46;
    return open_serial();
}

// A port that failed to open completely is closed again, so the link never counts as active
// with settings that were not made.
int TConnector::open_serial() {
    try {
        if (!port_.open("\\\\.\\COM" + std::to_string(FPort))) {
            if (const auto line = serial::open_failure_line(port_)) log(*line);
            throw std::runtime_error("Error openning.");
        }
        // Fills DCB with the port's present state before any change. A failure here leaves through
        // the general handler and gives -100.
        if (!port_.GetCommState(DCB)) throw std::runtime_error("GET_COMSTATE : Error in GetCommState.");
        // In service mode the port keeps the line settings it already has; the time-outs below are
        // still applied.
        if (!SERVICE_MODE) {
            serial::set_printer_line(DCB, static_cast<uint32_t>(FBaudRate), FByteSize, FParity, FStopBits);
            if (!port_.SetCommState(DCB)) {
                for (const std::string& line : serial::refused_line_lines(DCB, port_.last_error())) log(line);
                throw OpenFailure{-5};
            }
        }
        // Applies the stored time-outs, so values given through set_CommTimeouts take effect at
        // the next open. They are passed by value, and SET_TIMEOUTS can therefore overwrite
        // FCommTimeouts safely.
        if (!SET_TIMEOUTS(FCommTimeouts.ReadIntervalTimeout, FCommTimeouts.ReadTotalTimeoutMultiplier,
                          FCommTimeouts.ReadTotalTimeoutConstant, FCommTimeouts.WriteTotalTimeoutMultiplier,
                          FCommTimeouts.WriteTotalTimeoutConstant))
            throw OpenFailure{-6};
        return 0;
    } catch (const OpenFailure& failure) {
        port_.close();
        return failure.code;
    } catch (const std::exception& e) {
        log(std::string("CONNECTOR.OPEN_THIS_RS:") + e.what());
        port_.close();
        return -100;
    }
}

void TConnector::Close() {
    // For TCP this also proves that a client exists, so the pointer below needs no check of its
    // own.
    if (!Active()) return;
    if (USE_TCP) {
        FP_TCP_->SET_CONNECTED_STATE(false);
    } else {
        port_.close();
    }
}

void TConnector::Clear() {
    if (USE_TCP) {
        if (FP_TCP_) FP_TCP_->TCP_Client.clear_input_buffer();
        return;
    }
    port_.PurgeComm(serial::PURGE_TXABORT | serial::PURGE_RXABORT | serial::PURGE_TXCLEAR | serial::PURGE_RXCLEAR);
}

uint8_t TConnector::ReadByte() {
    // A link that went down has no byte to give: a made-up one would keep an answer's wait
    // spinning until its time is up.
    if (!Active()) throw std::runtime_error("TConnector.ReadByte : not active");
    if (USE_TCP) {
        try {
            return FP_TCP_->TCP_Client.read_byte();
        } catch (const std::exception&) {
            throw std::runtime_error("TConnector.GET_BY_TCP : ReadByte");
        }
    }
    uint8_t b = 0;
    uint32_t got = 0;
    // A Win32 read that times out reports success with a count of 0, so the count must be tested
    // as well as the result.
    if (!port_.ReadFile(&b, 1, got) || got != 1) throw std::runtime_error("Error reading byte.");
    return b;
}

uint32_t TConnector::WriteBuffer(const void* Buffer, uint32_t Length) {
    if (USE_TCP) {
        if (!Active()) throw std::runtime_error("TConnector.SEND_BY_TCP : not active");
        return FP_TCP_->Send_Data(Buffer, static_cast<int>(Length)) == 0 ? Length : 0;
    }
    if (!Active()) throw std::runtime_error("TConnector.WriteBuffer : not active");
    uint32_t written = 0;
    if (!port_.WriteFile(Buffer, Length, written)) throw std::runtime_error("TConnector.WriteBuffer : WriteFile");
    // A write that times out can likewise succeed with too few bytes: 12 of 20 logs and raises
    // "cWrite=12 trgtLength=20".
    if (written != Length) {
        const std::string text =
            "TConnector.WriteBuffer: cWrite=" + std::to_string(written) + " trgtLength=" + std::to_string(Length);
        log(text);
        throw std::runtime_error(text);
    }
    if (!port_.FlushFileBuffers()) throw std::runtime_error("TConnector.WriteBuffer : Error writing - flush buffers.");
    return written;
}

void TConnector::SET_DTR(bool state) {
    if (USE_TCP) return;
    port_.EscapeCommFunction(state ? serial::SETDTR : serial::CLRDTR);
}

void TConnector::SET_RTS(bool state) {
    if (USE_TCP) return;
    port_.EscapeCommFunction(state ? serial::SETRTS : serial::CLRRTS);
}

bool TConnector::SET_TIMEOUTS(uint32_t NEW_ReadIntervalTimeout, uint32_t NEW_ReadTotalTimeoutMultiplier,
                              uint32_t NEW_ReadTotalTimeoutConstant, uint32_t NEW_WriteTotalTimeoutMultiplier,
                              uint32_t NEW_WriteTotalTimeoutConstant) {
    // Stored before they are applied, so values the port refuses stay in place and the next
    // open_serial tries them again.
    FCommTimeouts = {NEW_ReadIntervalTimeout, NEW_ReadTotalTimeoutMultiplier, NEW_ReadTotalTimeoutConstant,
                     NEW_WriteTotalTimeoutMultiplier, NEW_WriteTotalTimeoutConstant};
    if (port_.SetCommTimeouts(FCommTimeouts)) return true;
    log(std::to_string(NEW_ReadIntervalTimeout) + ", " + std::to_string(NEW_ReadTotalTimeoutMultiplier) + ", " +
        std::to_string(NEW_ReadTotalTimeoutConstant) + ", " + std::to_string(NEW_WriteTotalTimeoutMultiplier) +
        ", " + std::to_string(NEW_WriteTotalTimeoutConstant));
    return false;
}

// Disconnects the old client first and keeps it if that fails. Nothing connects the new one here;
// that is left to Open. If building it raises, the old client is already gone and Open gives -46.
void TConnector::CREATE_TCP(const std::u16string& IP_ADDR, int TCP_PORT) {
    try {
        if (FP_TCP_ && FP_TCP_->SET_CONNECTED_STATE(false) < 0) return;
        FP_TCP_.reset();
        FP_TCP_ = std::make_unique<TFP_TCP>(IP_ADDR, TCP_PORT);
    } catch (const std::exception&) {
        log("TConnector.CREATE_TCP: [" + rtl::utf16_to_utf8(IP_ADDR) + "],[" + std::to_string(TCP_PORT) + "]");
    }
}

}  // namespace korvel::pelmora
