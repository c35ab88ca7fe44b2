#include "pelmora/u_FP_BASE.h"

#include <cstring>
#include <exception>

#include "link/uErrLog.h"
#include "link/u_FP_BASE_helpers.h"
#include "pelmora/log_lines.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/stop.h"

namespace korvel::pelmora {

namespace {

// One stop bit, no parity, 8 data bits.
constexpr uint8_t kOneStopBit = 0, kNoParity = 0, kEightDataBits = 8;

}  // namespace

TFP_BASE::TFP_BASE(int port, int baudrate)
    : SERIAL_CONNECTION(std::make_unique<TConnector>(port, baudrate, kOneStopBit, kNoParity, kEightDataBits)) {
    SERIAL_CONNECTION->SERVICE_MODE = false;
}

TFP_BASE::~TFP_BASE() = default;

void TFP_BASE::log(const std::string& text) const { log_line(LOG_FOLDER, text); }

uint8_t TFP_BASE::status_byte(int n) const {
    const uint8_t bytes[] = {F_S0, F_S1, F_S2, F_S3, F_S4, F_S5};
    return n >= 0 && n < 6 ? bytes[n] : 0;
}

void TFP_BASE::set_status(const link::frame::Status& s) {
    F_S0 = s[0];
    F_S1 = s[1];
    F_S2 = s[2];
    F_S3 = s[3];
    F_S4 = s[4];
    F_S5 = s[5];
}

void TFP_BASE::DecodeStatusBytes() {
    for (int n = 0; n < 6; ++n) GET_STBYTE(n);
}

void TFP_BASE::GET_STBYTE(int n) {
    if (n < 0 || n > 5) return;
    for (int bit = 0; bit < 8; ++bit) ERROR_SWITCHES[static_cast<size_t>(8 * n + bit)].SW_VAL = false;
}

void TFP_BASE::InitStatusTexts() {
    for (auto& entry : ERROR_SWITCHES) entry = T_SWITCH_VALUE{};
}

bool TFP_BASE::CUSTOM_CMD_1(int Cmd, std::string& INPUT_STR, std::string& OUTPUT_STR) {
    OUTPUT_STR.clear();
    if (INPUT_STR.size() > link::frame::kMaxDataField) {
        // No answer came, so no status texts of an earlier answer stay as this one's reason.
        FLastErrorMessage = "A data field of " + std::to_string(INPUT_STR.size()) +
                            " bytes is longer than a frame carries (" + std::to_string(link::frame::kMaxDataField) +
                            ").";
        FLastErrorMessage_BG = FLastErrorMessage;
        log("TFP_BASE.CUSTOM_CMD_1: " + FLastErrorMessage);
        answer_lost_ = false;
        answer_heard_ = false;
        return false;
    }
    if (kFramePolicy.status_before_command) SendCommand(kStatusCommand, {});
    const bool result = SendCommand(static_cast<uint8_t>(Cmd & 0xFF), INPUT_STR);
    OUTPUT_STR.assign(FAnswer.data(), ::strnlen(FAnswer.data(), FAnswer.size()));
    return result;
}

bool TFP_BASE::SendCommand(uint8_t cmd, const std::string& data) {
    const uint8_t seq = FSeqNumber;
    const std::vector<uint8_t> frame = link::frame::request(seq, cmd, data);
    FSeqNumber = link::frame::next_seq(FSeqNumber);
    TConnector& link = *SERIAL_CONNECTION;
    bool result = false;
    answer_lost_ = false;
    answer_heard_ = false;
    for (int32_t n = 0; n < link.REPEAT_COUNT(); ++n) {
        // What an earlier attempt read is no answer of this one, also when this one cannot write.
        // The status bytes stay those of the last good answer.
        FAnswer.clear();
        FLastErrorMessage.clear();
        bool answered = false;
        try {
            // A TCP connection that the printer closed, while idle or during the last attempt's
            // wait, is connected again before this attempt writes.
            if ((link.BB_MODE || link.USE_TCP) && !link.Active()) link.Open();
            link.Clear();
            // From here the printer may have the request, whatever comes back.
            answer_lost_ = true;
            link.WriteBuffer(frame.data(), static_cast<uint32_t>(frame.size()));
            answered = ReadAnswer(cmd, seq);
            if (answered) answer_lost_ = false;
            DecodeStatusBytes();
            result = answered && (cmd == kStatusCommand || Check_Status());
        } catch (const std::exception&) {
            result = false;
            // A port that never opened: without its reason the empty texts would read as success.
            if (!link.USE_TCP && !link.Active()) {
                FLastErrorMessage = korvel::link::unopened_port_text(link.Port());
                FLastErrorMessage_BG = FLastErrorMessage;
            }
            DecodeStatusBytes();
        }
        if (link.BB_MODE && link.Active()) link.Close();
        if (answered) break;
    }
    return result;
}

// The data and status bytes are taken only from a frame that passed every check; a frame of
// another request before it is dropped within the same wait. Busy bytes before the frame do not
// wait for ever: after kBusyWaitMs the answer has failed. A stop request ends the read at once,
// also while every byte is there already (a printer that streams them).
bool TFP_BASE::ReadAnswer(uint8_t cmd, uint8_t seq) {
    TConnector& link = *SERIAL_CONNECTION;
    link::frame::AnswerReader reader(seq, cmd, kFramePolicy);
    try {
        const uint32_t start = rtl::GetTickCount();
        for (;;) {
            if (rtl::stop_requested()) break;
            const uint8_t b = link.ReadByte();
            const auto result = reader.feed(b);
            // Heard: a frame began, whatever became of it, or a NAK came. Bytes that never start
            // a frame (a wrong baud rate, another protocol, a line that damages every byte) are
            // no answer, as silence is none.
            using Reader = link::frame::AnswerReader;
            if (reader.part() != Reader::Part::Start || reader.failure() == Reader::Failure::Nak) answer_heard_ = true;
            if (result == link::frame::AnswerReader::Result::Done) {
                FAnswer = reader.data();
                set_status(reader.status());
                return true;
            }
            if (result == link::frame::AnswerReader::Result::Failed) break;
            if (reader.before_start() && rtl::GetTickCount() - start >= kBusyWaitMs) break;
        }
    } catch (const std::exception&) {
        // the byte did not come within the link's time-outs
    }
    link.Clear();
    return false;
}

int TFP_BASE::SET_LOG_FOLDER(const std::string& TRGT_FOLDER) {
    int step = -1;
    try {
        if (const int result = link::start_new_log_file(TRGT_FOLDER, step); result != 0) return result;
        LOG_FOLDER = TRGT_FOLDER;
        SERIAL_CONNECTION->SET_LOG_FOLDER(TRGT_FOLDER);
        return 0;
    } catch (const std::exception&) {
        return step;
    }
}

std::string TFP_BASE::WideStringToAnsiString(const std::u16string& ws, uint16_t codePage) {
    if (ws.empty()) return {};
    try {
        return rtl::wide_to_ansi(ws, codePage);
    } catch (const std::exception& e) {
        log_line({}, std::string("TFP_BASE.WideStringToAnsiString :") + e.what());
        return {};
    }
}

std::u16string TFP_BASE::AnsiStringToWideString(const std::string& s, uint16_t codePage) {
    if (s.empty()) return {};
    try {
        return rtl::ansi_to_wide(std::string_view(s.data(), ::strnlen(s.data(), s.size())), codePage);
    } catch (const std::exception& e) {
        log_line({}, std::string(" :") + e.what());
        return {};
    }
}

}  // namespace korvel::pelmora
