#pragma once
// Pelmora's byte link to one printer: an RS-232 port or a TCP connection. It is the older and
// smaller link: a byte read waits only as long as the serial time-outs (or the TCP client's read
// time-out) allow, and there is no trace. The driver base creates one and owns it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/serial/serial_port.h"
#include "platform/tcp/tcp_client.h"

namespace korvel::pelmora {

// The TCP client of a link.
class TFP_TCP {
public:
    TFP_TCP(const std::u16string& IP, int TCP_PORT);
    ~TFP_TCP();
    TFP_TCP(const TFP_TCP&) = delete;
    TFP_TCP& operator=(const TFP_TCP&) = delete;

    bool GET_CONNECTED_STATE();
    // False disconnects, true connects; 0, or -46 when that fails.
    int SET_CONNECTED_STATE(bool State);
    // Writes the bytes as they are; 0, or -43 when that fails.
    int Send_Data(const void* Buffer, int BufLength);

    tcp::TcpClient TCP_Client;
};

class TConnector {
public:
    // A new link's serial time-outs: 3000, 0, 3200, 3000, 3000 ms. The read total constant is
    // the wait for one byte, so for a printer that sends nothing; KORVEL_PELMORA_SILENT_AFTER_MS
    // set to a positive number takes its place (tests of a damaged line, where every lost
    // answer costs this wait in real time).
    TConnector(int Port, int BaudRate, uint8_t StopBits, uint8_t Parity, uint8_t ByteSize);
    ~TConnector();
    TConnector(const TConnector&) = delete;
    TConnector& operator=(const TConnector&) = delete;

    // Serial: 0 (also when already open), -4 the DCB cannot be filled, -5 SetCommState fails, -6
    // the time-outs cannot be set, -100 the port cannot be opened or its state read. A failed
    // open closes the port again. TCP: 0, or -46 when the connection fails.
    int Open();
    void Close();
    bool Active();
    // Drops what is queued: serial both ways, TCP what has come in (the client's buffer and the
    // socket's), so that a late answer of an earlier request is not read as the next one's.
    void Clear();
    // One byte within the link's time-outs; raises when none comes. 0 when the link is not active.
    uint8_t ReadByte();
    // The whole buffer; raises when the link is not active or the write fails. The count written.
    uint32_t WriteBuffer(const void* Buffer, uint32_t Length);
    // Modem lines of the serial port; the system call's result is not looked at.
    void SET_DTR(bool state);
    void SET_RTS(bool state);
    bool SET_TIMEOUTS(uint32_t NEW_ReadIntervalTimeout, uint32_t NEW_ReadTotalTimeoutMultiplier,
                      uint32_t NEW_ReadTotalTimeoutConstant, uint32_t NEW_WriteTotalTimeoutMultiplier,
                      uint32_t NEW_WriteTotalTimeoutConstant);
    void SET_LOG_FOLDER(const std::string& TRGT_FOLDER) { LOG_FOLDER = TRGT_FOLDER; }
    // Replaces the TCP client by one for the address and port (a client that will not disconnect
    // stays).
    void CREATE_TCP(const std::u16string& IP_ADDR, int TCP_PORT);

    // Properties.
    int Port() const { return FPort; }
    int BaudRate() const { return FBaudRate; }
    uint8_t StopBits() const { return FStopBits; }
    uint8_t Parity() const { return FParity; }
    uint8_t ByteSize() const { return FByteSize; }
    int Handle() const { return port_.is_open() ? port_.fd() : -1; }
    const serial::COMMTIMEOUTS& CommTimeouts() const { return FCommTimeouts; }
    void set_CommTimeouts(const serial::COMMTIMEOUTS& t) { FCommTimeouts = t; }
    int32_t REPEAT_COUNT() const { return FREPEAT_COUNT; }
    void set_REPEAT_COUNT(int32_t v) { FREPEAT_COUNT = v; }
    TFP_TCP* FP_TCP() { return FP_TCP_.get(); }

    serial::DCB DCB{};
    std::string LOG_FOLDER;
    bool SERVICE_MODE = false;
    bool BB_MODE = false;
    bool WITH_INPCHECK = false;
    bool WITH_OUTPCHECK = true;
    bool ALWAYS_GET_OUTPUT = true;
    bool AUTOCUT_ON = true;
    bool USE_TCP = false;

private:
    int open_serial();
    void log(const std::string& text) const;

    int FPort;
    int FBaudRate;
    uint8_t FStopBits;
    uint8_t FParity;
    uint8_t FByteSize;
    serial::COMMTIMEOUTS FCommTimeouts;
    int32_t FREPEAT_COUNT = 2;
    serial::SerialPort port_;
    std::unique_ptr<TFP_TCP> FP_TCP_;
};

}  // namespace korvel::pelmora
