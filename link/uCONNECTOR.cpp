// TConnector: opening and closing the link, its settings, and the TCP client TFP_TCP.
#include "link/uCONNECTOR.h"

#include <stdexcept>

#include "link/format_text.h"
#include "link/uErrLog.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/paths.h"
#include "platform/serial/printer_line.h"

namespace korvel::link {

// ---- TFP_TCP ----

TFP_TCP::TFP_TCP(const std::u16string& IP, int TCP_PORT) : TCP_Client(rtl::utf16_to_utf8(IP), TCP_PORT) {}

TFP_TCP::~TFP_TCP() {
    if (TCP_Client.connected()) TCP_Client.clear_input_buffer();
    TCP_Client.disconnect();
}

// Asking for the state the client is already in does nothing and gives 0. Standard exceptions end
// here, so open_tcp sees a failed connect as -46, not as a throw.
int TFP_TCP::SET_CONNECTED_STATE(bool State) {
    try {
        if (!State && TCP_Client.connected()) TCP_Client.disconnect();
        if (State && !TCP_Client.connected()) TCP_Client.connect();
        return 0;
    } catch (const std::exception&) {
        return -46;
    }
}

bool TFP_TCP::GET_CONNECTED_STATE() { return TCP_Client.connected(); }

// ---- TConnector ----

TConnector::TConnector(int Port, int BaudRate, uint8_t StopBits, uint8_t Parity, uint8_t ByteSize)
    : DEBUG_FOLDER(rtl::state_dir()),
      FPort(Port),
      FBaudRate(BaudRate),
      FStopBits(StopBits),
      FParity(Parity),
      FByteSize(ByteSize) {}

// Close acts on the transport that COMUNICATION_TYPE names now; the reset also ends a TCP client
// left from before a change of type, through ~TFP_TCP.
TConnector::~TConnector() {
    Close();
    FP_TCP_.reset();
}

int TConnector::Handle() const { return port_.is_open() ? port_.fd() : -1; }

void TConnector::debug_log(const std::string& text) {
    if (DEBUGMODE) WriteLogLine(LOG_FOLDER, text);
}

void TConnector::fail(const std::string& text) {
    debug_log(text);
    throw std::runtime_error(text);
}

// The test source comes first, so a link without port or socket passes. A TCP link with no client
// yet is inactive, and Bluetooth goes by the BT_ACTIVE flag alone.
bool TConnector::Active() {
    if (test_byte_source) return true;
    switch (COMUNICATION_TYPE) {
        case ct_RS232:
        case ct_LINEARS: return port_.is_open();
        case ct_TCPIP: return FP_TCP_ && FP_TCP_->GET_CONNECTED_STATE();
        case ct_BLUETOOTH: return BT_ACTIVE;
        default: return false;
    }
}

// 0 means open. A type that is neither serial nor TCP, such as Bluetooth, gives -1, which
// open_serial also returns when the port's open throws.
int TConnector::Open() {
    if (serial_type()) return open_serial();
    if (COMUNICATION_TYPE == ct_TCPIP) return open_tcp();
    return -1;
}

int TConnector::open_serial() {
    // An open port is left as it is: values stored by INIT_TIMEOUTS since it was opened are not
    // applied by this call.
    if (port_.is_open()) return 0;
    const std::string name = format_text("\\\\.\\COM%d", FPort);
    try {
        port_.open(name);
    } catch (const std::exception& e) {
        WriteLogLine(LOG_FOLDER, format_text("Hm... . I can't touch the \"COM%d\" port. Error: %s", FPort, e.what()));
        return -1;
    }
    try {
        if (!port_.is_open()) {
            if (const auto line = serial::open_failure_line(port_)) WriteLogLine(LOG_FOLDER, *line);
            debug_log("TConnector.Open : error openning.");
            throw std::runtime_error("Error openning.");
        }
        // The port's present settings fill DCB before the printer's line settings are put in;
        // SERVICE_MODE skips that step and leaves the port's line as it was found.
        if (!port_.GetCommState(DCB)) fail("GET_COMSTATE : Error in GetCommState.");
    } catch (const std::exception& e) {
        debug_log(std::string("CONNECTOR.OPEN_THIS_RS:") + e.what());
        // A failure from here on closes the port, or the next Open would find it open and return 0
        // with the set-up unfinished.
        port_.close();
        return -100;
    }
    if (!SERVICE_MODE) {
        serial::set_printer_line(DCB, static_cast<uint32_t>(FBaudRate), FByteSize, FParity, FStopBits);
        if (!port_.SetCommState(DCB)) {
            for (const std::string& line : serial::refused_line_lines(DCB, port_.last_error()))
                WriteLogLine(LOG_FOLDER, line);
            port_.close();
            return -5;
        }
    }
    if (!SET_TIMEOUTS(FCommTimeouts.ReadIntervalTimeout, FCommTimeouts.ReadTotalTimeoutMultiplier,
                      FCommTimeouts.ReadTotalTimeoutConstant, FCommTimeouts.WriteTotalTimeoutMultiplier,
                      FCommTimeouts.WriteTotalTimeoutConstant)) {
        port_.close();
        return -6;
    }
    return 0;
}

int TConnector::open_tcp() {
    try {
        // This throw is caught just below and gives -100, so a missing client can be told from a
        // failed connect, which gives -46.
        if (!FP_TCP_) throw std::runtime_error("no TCP client: CREATE_TCP was not called");
        return FP_TCP_->SET_CONNECTED_STATE(true);
    } catch (const std::exception& e) {
        debug_log(std::string("CONNECTOR.OPEN_THIS_TCP:") + e.what());
        return -100;
    }
}

// Goes by COMUNICATION_TYPE as it is now, so close before changing the type. The TCP client object
// stays, and Open can connect it again to the same address.
void TConnector::Close() {
    if (COMUNICATION_TYPE != ct_TCPIP) port_.close();
    else if (FP_TCP_) FP_TCP_->TCP_Client.disconnect();   // also a socket whose peer has closed
}

void TConnector::CREATE_TCP(const std::u16string& IP_ADDR, int TCP_PORT) {
    // The old client goes even when its disconnect reports a failure (its socket is closed when
    // it is freed): a link must never stay on the previous address.
    if (FP_TCP_) {
        FP_TCP_->SET_CONNECTED_STATE(false);
        FP_TCP_.reset();
    }
    try {
        // A throw leaves FP_TCP_ null: a TCP link is then inactive and its Open gives -100.
        FP_TCP_ = std::make_unique<TFP_TCP>(IP_ADDR, TCP_PORT);
    } catch (const std::exception&) {
        std::string address;
        try {
            // The constructor converts the address too and may have failed on just that, so this
            // second try is guarded; the log line then shows [] for the address.
            address = rtl::utf16_to_utf8(IP_ADDR);
        } catch (const std::exception&) {
        }
        WriteLogLine(LOG_FOLDER, "TConnector.CREATE_TCP: [" + address + "],[" + std::to_string(TCP_PORT) + "]");
    }
}

void TConnector::INIT_TIMEOUTS(uint32_t NEW_ReadIntervalTimeout, uint32_t NEW_ReadTotalTimeoutMultiplier,
                               uint32_t NEW_ReadTotalTimeoutConstant, uint32_t NEW_WriteTotalTimeoutMultiplier,
                               uint32_t NEW_WriteTotalTimeoutConstant) {
    // Only stores the values; the port gets them through SET_TIMEOUTS, which open_serial calls
    // when it opens a closed port.
    FCommTimeouts = {NEW_ReadIntervalTimeout, NEW_ReadTotalTimeoutMultiplier, NEW_ReadTotalTimeoutConstant,
                     NEW_WriteTotalTimeoutMultiplier, NEW_WriteTotalTimeoutConstant};
}

bool TConnector::SET_TIMEOUTS(uint32_t NEW_ReadIntervalTimeout, uint32_t NEW_ReadTotalTimeoutMultiplier,
                              uint32_t NEW_ReadTotalTimeoutConstant, uint32_t NEW_WriteTotalTimeoutMultiplier,
                              uint32_t NEW_WriteTotalTimeoutConstant) {
    INIT_TIMEOUTS(NEW_ReadIntervalTimeout, NEW_ReadTotalTimeoutMultiplier, NEW_ReadTotalTimeoutConstant,
                  NEW_WriteTotalTimeoutMultiplier, NEW_WriteTotalTimeoutConstant);
    // The values are already stored at this point, so refused ones stay in FCommTimeouts and the
    // next serial Open tries them again.
    if (port_.SetCommTimeouts(FCommTimeouts)) return true;
    WriteLogLine(LOG_FOLDER, format_text("%u, %u, %u, %u, %u", NEW_ReadIntervalTimeout, NEW_ReadTotalTimeoutMultiplier,
                                         NEW_ReadTotalTimeoutConstant, NEW_WriteTotalTimeoutMultiplier,
                                         NEW_WriteTotalTimeoutConstant));
    return false;
}

void TConnector::Clear() {
    if (serial_type()) {
        // The abort flags end reads and writes still under way, and the clear flags empty both
        // buffers; the TCP branch drops input only.
        port_.PurgeComm(serial::PURGE_TXABORT | serial::PURGE_RXABORT | serial::PURGE_TXCLEAR | serial::PURGE_RXCLEAR);
    } else if (COMUNICATION_TYPE == ct_TCPIP && FP_TCP_) {
        // Also what the socket has received and the client has not taken in yet.
        FP_TCP_->TCP_Client.clear_input_buffer();
    }
}

// Goes to the serial port whatever COMUNICATION_TYPE says.
void TConnector::SET_DTR(bool State) { port_.EscapeCommFunction(State ? serial::SETDTR : serial::CLRDTR); }

void TConnector::SET_RTS(bool State) { port_.EscapeCommFunction(State ? serial::SETRTS : serial::CLRRTS); }

void TConnector::SET_LOG_FOLDER(const std::string& TRGT_FOLDER) { LOG_FOLDER = TRGT_FOLDER; }

}  // namespace korvel::link
