#pragma once
// The link between one driver and one printer: a serial port, a TCP/IP connection through
// TFP_TCP, or a Bluetooth placeholder. Also carries the switches the command methods read and
// the fields of the diagnostic trace.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "link/trace_bound.h"
#include "platform/rtl/wait.h"
#include "platform/serial/serial_port.h"
#include "platform/tcp/tcp_client.h"

namespace korvel::link {

enum TCOMUNICATION_TYPE : uint8_t { ct_Unknown = 0, ct_RS232 = 1, ct_TCPIP = 2, ct_BLUETOOTH = 3, ct_LINEARS = 4 };

struct TTIMEOUTS_REC {
    int32_t RC = 0;
    uint32_t RIT = 0, RTTM = 0, RTTC = 0, WTTM = 0, WTTC = 0;
};

// TCP client of a link (Indy TIdTCPClient with its IO handler, here one TcpClient).
class TFP_TCP {
public:
    TFP_TCP(const std::u16string& IP, int TCP_PORT);
    ~TFP_TCP();
    int SET_CONNECTED_STATE(bool State);   // 0, or -46 when anything fails
    bool GET_CONNECTED_STATE();
    tcp::TcpClient TCP_Client;
};

class TConnector {
public:
    TConnector(int Port, int BaudRate, uint8_t StopBits, uint8_t Parity, uint8_t ByteSize);
    virtual ~TConnector();
    TConnector(const TConnector&) = delete;
    TConnector& operator=(const TConnector&) = delete;

    int Open();
    void Close();
    bool Active();
    void CREATE_TCP(const std::u16string& IP_ADDR, int TCP_PORT);
    void INIT_TIMEOUTS(uint32_t NEW_ReadIntervalTimeout, uint32_t NEW_ReadTotalTimeoutMultiplier,
                       uint32_t NEW_ReadTotalTimeoutConstant, uint32_t NEW_WriteTotalTimeoutMultiplier,
                       uint32_t NEW_WriteTotalTimeoutConstant);
    bool SET_TIMEOUTS(uint32_t NEW_ReadIntervalTimeout, uint32_t NEW_ReadTotalTimeoutMultiplier,
                      uint32_t NEW_ReadTotalTimeoutConstant, uint32_t NEW_WriteTotalTimeoutMultiplier,
                      uint32_t NEW_WriteTotalTimeoutConstant);
    void Clear();
    uint8_t readByte();                                        // raises on failure
    // readByte that tells "no byte" (a link that is not active, or the Bluetooth placeholder:
    // nullopt) from a zero byte. It waits by the port's time-outs, but never past `limit` and
    // never past a stop request (readByte: EXIT_BYTIMEVAR from now).
    std::optional<uint8_t> read_byte_if_active(const rtl::WaitLimit& limit);
    // True when the next read has a byte without waiting (the transport has it buffered).
    bool byte_ready();
    // The bytes the transport has buffered, which reading takes without waiting (none for the
    // test seam). They stay valid until the next read.
    std::span<const uint8_t> buffered_bytes();
    // Reads the first n of them, as read_byte_if_active reads a byte (the answer trace shows
    // them, as "** " when `hidden`).
    void take_buffered(size_t n, bool hidden);
    // While set, the bytes read go into the answer trace as "** " (the secret part of an answer).
    void set_answer_bytes_hidden(bool hidden) { answer_bytes_hidden_ = hidden; }
    bool readByte(uint8_t& b, uint32_t& readBytesCount);
    uint32_t ReadBuffer(void* Buffer, int BufLength);
    uint32_t WriteBuffer(const void* Buffer, uint32_t BufLength);
    bool WriteByte(uint8_t byteValue);
    void SET_DTR(bool State);
    void SET_RTS(bool State);
    void SET_LOG_FOLDER(const std::string& TRGT_FOLDER);
    static void PutByte_ToHEXStr(uint8_t TRGT, std::string& TRGT_STR, const std::string& IncreaseStr);
    // The trace cell of a byte: its two hex digits and a space ("0A "), as PutByte_ToHEXStr with " ".
    static std::array<char, 3> hex_cell(uint8_t b) {
        constexpr char digits[] = "0123456789ABCDEF";
        return {digits[b >> 4], digits[b & 0x0F], ' '};
    }

    // Properties.
    int Port() const { return FPort; }
    int BaudRate() const { return FBaudRate; }
    uint8_t StopBits() const { return FStopBits; }
    uint8_t Parity() const { return FParity; }
    uint8_t ByteSize() const { return FByteSize; }
    int Handle() const;
    const serial::COMMTIMEOUTS& CommTimeouts() const { return FCommTimeouts; }
    int32_t REPEAT_COUNT() const { return FREPEAT_COUNT; }
    void set_REPEAT_COUNT(int32_t v) { FREPEAT_COUNT = v; }
    bool FIRST_COMMAND() const { return FC; }
    void set_FIRST_COMMAND(bool v) { FC = v; }
    TFP_TCP* FP_TCP() { return FP_TCP_.get(); }

    serial::DCB DCB{};
    std::string LOG_FOLDER;
    bool BT_ACTIVE = false;
    std::string tmpHEX_INPUT, HEX_ID;
    HexTrace tmpHEX_ANSWER;
    AttemptTrace HEX_INPUT, HEX_ANSWER;
    std::string DEBUG_FOLDER;          // the user's state folder unless set
    std::string BT_ADDRESS;
    bool DEBUGMODE = false;
    bool SERVICE_MODE = false;
    bool checkForStatus = true;
    bool FIRST_ANSWER = false;
    bool WITH_SLEEP = true;
    bool BB_MODE = false;
    bool WITH_INPCHECK = false;
    bool WITH_OUTPCHECK = true;
    bool ALWAYS_GET_OUTPUT = true;
    bool AUTOCUT_ON = true;
    uint32_t EXIT_BYTIMEVAR = 120000;
    // When set, the byte wait ends after this many milliseconds without a byte (a printer that
    // sends nothing at all is lost), while busy bytes keep an answer's wait going up to
    // EXIT_BYTIMEVAR. 0: EXIT_BYTIMEVAR bounds both.
    uint32_t silent_after_ms = 0;
    // The byte wait's bound.
    uint32_t byte_wait_ms() const {
        return silent_after_ms != 0 && silent_after_ms < EXIT_BYTIMEVAR ? silent_after_ms : EXIT_BYTIMEVAR;
    }
    int32_t TIMEOUT_ERROR = 0;
    int32_t byteSleepInterval = 10;
    uint16_t codePage = 1251;
    TTIMEOUTS_REC TIMEOUTS_REC{};
    TCOMUNICATION_TYPE COMUNICATION_TYPE = ct_RS232;

    // Test seam: while set, the link counts as active and readByte takes its bytes from here
    // instead of the port (nullopt: no byte within the time-outs). For the fuzz targets and the
    // in-memory benchmark.
    std::function<std::optional<uint8_t>()> test_byte_source;

private:
    bool serial_type() const { return COMUNICATION_TYPE == ct_RS232 || COMUNICATION_TYPE == ct_LINEARS; }
    // Every read and write of the link ends by EXIT_BYTIMEVAR from its start, whatever the port's
    // own time-outs say (all-zero serial time-outs would wait for ever).
    rtl::WaitLimit wait_limit() const { return rtl::limit_after(EXIT_BYTIMEVAR); }
    void trace_answer_byte(uint8_t b);
    int open_serial();
    int open_tcp();
    // The failure line that DEBUGMODE writes into LOG_FOLDER before a link failure is raised.
    void debug_log(const std::string& text);
    [[noreturn]] void fail(const std::string& text);

    int FPort;
    int FBaudRate;
    uint8_t FStopBits;
    uint8_t FParity;
    uint8_t FByteSize;
    serial::COMMTIMEOUTS FCommTimeouts{3000, 0, 3200, 3000, 3000};
    bool RAISEMODE = true;
    int32_t FREPEAT_COUNT = 2;
    bool FC = true;
    bool answer_bytes_hidden_ = false;
    serial::SerialPort port_;
    std::unique_ptr<TFP_TCP> FP_TCP_;
};

}  // namespace korvel::link
