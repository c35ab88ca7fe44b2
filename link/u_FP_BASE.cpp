// TFP_BASE: creation, the status-bit table, and sending a command with its attempts.
#include "link/u_FP_BASE.h"

#include <stdexcept>

#include "link/format_text.h"
#include "link/uErrLog.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/stop.h"

namespace korvel::link {
namespace {

constexpr uint8_t kStatusCommand = 0x4A;

}  // namespace

TFP_BASE::TFP_BASE(int port, int baudrate)
    : SERIAL_CONNECTION(std::make_unique<TConnector>(port, baudrate, 0, 0, 8)),
      FMessage(std::make_unique<std::array<uint8_t, BUFFER_SIZE>>()),
      FAnswer(std::make_unique<std::array<uint8_t, BUFFER_SIZE>>()) {}

TFP_BASE::~TFP_BASE() = default;

bool TFP_BASE::Check_Status() { return true; }

void TFP_BASE::DecodeStatusBytes() {
    for (int n = 0; n < 6; ++n) GET_STBYTE(n);
}

void TFP_BASE::GET_STBYTE(int n) {
    try {
        for (int b = 0; b < 8; ++b) ERROR_SWITCHES.at(static_cast<size_t>(8 * n + b)).SW_VAL = false;
    } catch (const std::exception& e) {
        WriteLogLine(LOG_FOLDER, std::string("TFP_BASE.GET_STBYTE: ") + e.what());
    }
}

void TFP_BASE::InitStatusTexts() { ERROR_SWITCHES.fill(T_SWITCH_VALUE{}); }

uint8_t TFP_BASE::status_byte(int n) const {
    const uint8_t bytes[] = {F_S0, F_S1, F_S2, F_S3, F_S4, F_S5};
    return n >= 0 && n < 6 ? bytes[n] : 0;
}

int TFP_BASE::Get_LastErrorCode(int32_t& code) const {
    code = FLastErrorCode;
    return 0;
}

int TFP_BASE::Get_LastErrorMessage(std::u16string& text) const {
    text = rtl::ansi_to_wide(FLastErrorMessage, rtl::CP_ACP);
    return 0;
}

bool TFP_BASE::CUSTOM_CMD_1(int Cmd, std::string& INPUT_STR, std::string& OUTPUT_STR) {
    OUTPUT_STR.clear();
    // A call that the event pump lets in during a wait must not touch this command's link,
    // buffers or sequence number.
    const BusyScope scope(busy_);
    if (!scope.entered()) return false;
    answer_lost_ = false;
    bool ok = false;
    try {
        if (!data_field_fits(static_cast<long long>(INPUT_STR.size()))) {
            clear_last_result();
        } else {
            TConnector& link = *SERIAL_CONNECTION;
            if (link.FIRST_COMMAND()) {
                try {
                    SendCommand(kStatusCommand, nullptr, 0);
                } catch (...) {
                }
                link.set_FIRST_COMMAND(false);
            }
            ok = SendCommand(static_cast<uint8_t>(Cmd & 0xFF), reinterpret_cast<const uint8_t*>(INPUT_STR.data()),
                             static_cast<int>(INPUT_STR.size()));
        }
    } catch (...) {
        ok = false;
    }
    try {
        OUTPUT_STR = GetFAnswer2String();
    } catch (...) {
    }
    return ok;
}

bool TFP_BASE::data_field_fits(long long n) {
    if (n >= 0 && n <= MAX_FRAME_DATA) return true;
    WriteLogLine(LOG_FOLDER, format_text("TFP_BASE.SendCommand: a data field of %lld bytes is refused, a frame carries "
                                         "at most %d",
                                         n, MAX_FRAME_DATA));
    return false;
}

void TFP_BASE::clear_last_result() {
    clear_answer();
    FLastErrorMessage.clear();
    FLastErrorMessage_BG.clear();
    DecodeStatusBytes();
}

bool TFP_BASE::SendCommand(uint8_t cmd, const uint8_t* data, int n) {
    // Nothing of the previous command may survive a command that makes no attempt.
    clear_last_result();
    answer_lost_ = false;
    answer_heard_ = false;
    if (!data_field_fits(n)) return false;
    BuildFrame(cmd, data, n);
    TConnector& link = *SERIAL_CONNECTION;
    link.HEX_INPUT.clear();
    link.HEX_ANSWER.clear();
    bool result = false;
    // The caller's REPEAT_COUNT attempts, whatever the answers were. After a stop request no
    // further attempt is made: the command ends with the last failure.
    for (int attempt = 1; attempt <= link.REPEAT_COUNT() && !rtl::stop_requested(); ++attempt) {
        link.tmpHEX_ANSWER.clear();
        link.tmpHEX_INPUT.clear();
        bool last_attempt = false;
        try {
            if (link.BB_MODE && !link.Active()) link.Open();
            // A TCP connection that the printer closed, while idle or during the last attempt's
            // wait, is connected again before this attempt writes.
            TFP_TCP* tcp = link.COMUNICATION_TYPE == ct_TCPIP ? link.FP_TCP() : nullptr;
            const bool reconnect_failed = tcp && !tcp->GET_CONNECTED_STATE() && tcp->SET_CONNECTED_STATE(true) != 0;
            link.Clear();
            trace_request(attempt, cmd);
            // From here the printer may have the request, whatever comes back.
            answer_lost_ = true;
            try {
                link.WriteBuffer(FMessage->data(), static_cast<uint32_t>(FMessagePos));
            } catch (...) {
                // A write that finds the connection closed has not reached the printer: the next
                // attempt connects again and sends the frame (unless connecting failed just now).
                last_attempt = !tcp || reconnect_failed || tcp->GET_CONNECTED_STATE();
                throw;
            }
            if (link.DEBUGMODE) WriteLogLine(link.DEBUG_FOLDER, "SERIAL_CONNECTION.WriteBuffer:OK");
            const bool good = ReadAnswer(cmd);
            if (last_read_ != ReadEnd::Nothing) answer_heard_ = true;
            trace_answer(attempt, cmd);
            // The printer has carried out a command whose answer was good: never send it again.
            last_attempt = good;
            if (good) answer_lost_ = false;
            DecodeStatusBytes();
            result = good && (cmd == kStatusCommand || Check_Status());
        } catch (...) {
            result = false;
            if (link.BB_MODE) link.Close();
        }
        if (link.BB_MODE && link.Active()) link.Close();
        if (last_attempt) break;
    }
    return result;
}

}  // namespace korvel::link
