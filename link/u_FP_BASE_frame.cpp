// TFP_BASE: the request frame, the byte wait, the answer reader and the diagnostic trace.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "link/secret_commands.h"
#include "link/uErrLog.h"
#include "link/u_FP_BASE.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/events.h"
#include "platform/rtl/format.h"

namespace korvel::link {
namespace {

constexpr uint8_t kFrameStart = 0x01;
constexpr uint8_t kFrameEnd = 0x03;
constexpr uint8_t kStatusMark = 0x04;
constexpr uint8_t kChecksumMark = 0x05;
constexpr uint8_t kNak = 0x15;
constexpr uint8_t kRequestLenOffset = 0x24;
constexpr uint8_t kAnswerLenOffset = 0x2B;
constexpr uint8_t kFirstSeq = 0x20;
constexpr uint8_t kLastSeq = 0x7F;
constexpr int kFrameOverhead = 10;      // 01 LEN SEQ CMD .. 05 BCC(4) 03
constexpr size_t kMaxAnswerText = 1001;
constexpr int32_t kByteTimeout = -10525;

void put_checksum(uint8_t* out, uint16_t sum) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(((sum >> (12 - 4 * i)) & 0x0F) + 0x30);
}

std::string trace_line(const TConnector& link, int attempt, const char* label, const std::string& bytes) {
    return link.HEX_ID + "[" + std::to_string(attempt) + "][" + rtl::now_text() + "] " + label + bytes;
}

void append_trace_line(std::string& trace, int attempt, const std::string& line) {
    if (attempt > 1) trace += "\r\n";
    trace += line;
}

}  // namespace

void TFP_BASE::BuildFrame(uint8_t cmd, const uint8_t* data, int n) {
    if (n < 0 || n > BUFFER_SIZE - kFrameOverhead) throw std::length_error("TFP_BASE.BuildFrame: data field too long");
    uint8_t* m = FMessage->data();
    std::memset(m, 0, static_cast<size_t>(FMessagePos));
    m[0] = kFrameStart;
    m[1] = static_cast<uint8_t>(n + kRequestLenOffset);
    m[2] = FSeqNumber;
    FSeqNumber = FSeqNumber >= kLastSeq ? kFirstSeq : static_cast<uint8_t>(FSeqNumber + 1);
    m[3] = cmd;
    if (n > 0) std::memcpy(m + 4, data, static_cast<size_t>(n));
    m[4 + n] = kChecksumMark;
    uint16_t sum = 0;
    for (int i = 1; i <= 4 + n; ++i) sum = static_cast<uint16_t>(sum + m[i]);
    put_checksum(m + 5 + n, sum);
    m[9 + n] = kFrameEnd;
    FMessagePos = n + kFrameOverhead;
}

void TFP_BASE::clear_answer() {
    std::memset(FAnswer->data(), 0, static_cast<size_t>(FAnswerPos));
    FAnswerPos = 0;
    F_S0 = F_S1 = F_S2 = F_S3 = F_S4 = F_S5 = 0;
}

bool TFP_BASE::poll_byte(uint8_t& b) {
    // A link that is not active answers zero without waiting: that is no byte.
    try {
        const std::optional<uint8_t> next = SERIAL_CONNECTION->read_byte_if_active();
        if (next) b = *next;
        return next.has_value();
    } catch (...) {
        return false;
    }
}

bool TFP_BASE::wait_byte(uint8_t& b) {
    TConnector& link = *SERIAL_CONNECTION;
    link.TIMEOUT_ERROR = 0;
    // A byte that is already buffered needs no clock: reading it cannot wait.
    if (link.byte_ready() && poll_byte(b)) return true;
    const uint32_t start = rtl::GetTickCount();
    for (;;) {
        if (poll_byte(b)) return true;
        if (rtl::GetTickCount() - start >= link.EXIT_BYTIMEVAR) break;
        rtl::process_messages();
        if (link.WITH_SLEEP && link.byteSleepInterval > 0) rtl::Sleep(static_cast<uint32_t>(link.byteSleepInterval));
    }
    link.Clear();
    link.TIMEOUT_ERROR = kByteTimeout;
    return false;
}

bool TFP_BASE::ReadAnswer(uint8_t cmd) {
    clear_answer();
    FLastErrorMessage.clear();
    FLastErrorMessage_BG.clear();
    TraceSpan data;
    TraceSpan checksum;
    bool ok = false;
    try {
        ok = read_frame(cmd, data, checksum);
    } catch (const std::exception& e) {
        FLastErrorMessage = e.what();
    }
    if (secret_answer(cmd)) {
        mask_answer_trace(data);
        mask_answer_trace(checksum);
    }
    return ok;
}

bool TFP_BASE::read_frame(uint8_t cmd, TraceSpan& data, TraceSpan& checksum) {
    const TConnector& link = *SERIAL_CONNECTION;
    uint8_t b = 0;
    const uint32_t start = rtl::GetTickCount();
    for (;;) {
        if (!wait_byte(b) || b == kNak) return false;
        if (b == kFrameStart) break;
        if (rtl::GetTickCount() - start >= link.EXIT_BYTIMEVAR) return false;
    }
    uint16_t sum = 0;
    auto next = [&] {
        if (!wait_byte(b)) return false;
        sum = static_cast<uint16_t>(sum + b);
        return true;
    };
    if (!next()) return false;
    const uint8_t data_length = static_cast<uint8_t>(b - kAnswerLenOffset);
    const uint8_t request_seq = FSeqNumber == kFirstSeq ? kLastSeq : static_cast<uint8_t>(FSeqNumber - 1);
    if (!next() || b != request_seq) return false;
    if (!next() || b != cmd) return false;
    data.from = link.tmpHEX_ANSWER.size();
    for (int i = 0; i < data_length; ++i) {
        if (!next()) return false;
        (*FAnswer)[static_cast<size_t>(FAnswerPos++)] = b;
    }
    data.to = link.tmpHEX_ANSWER.size();
    if (!next() || b != kStatusMark) return false;
    for (uint8_t* status : {&F_S0, &F_S1, &F_S2, &F_S3, &F_S4, &F_S5}) {
        if (!next()) return false;
        *status = b;
    }
    if (!next() || b != kChecksumMark) return false;
    checksum.from = link.tmpHEX_ANSWER.size();
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        if (!wait_byte(b)) return false;
        value = value * 16 + static_cast<uint8_t>(b - 0x30);
    }
    checksum.to = link.tmpHEX_ANSWER.size();
    if (value != sum) return false;
    return wait_byte(b) && b == kFrameEnd;
}

void TFP_BASE::mask_answer_trace(const TraceSpan& span) {
    std::string& trace = SERIAL_CONNECTION->tmpHEX_ANSWER;
    if (span.from >= trace.size()) return;
    const size_t to = std::min(span.to, trace.size());
    for (size_t i = span.from; i < to; ++i)
        if (trace[i] != ' ') trace[i] = '*';
}

std::string TFP_BASE::GetFAnswer2String() {
    const uint8_t* begin = FAnswer->data();
    const void* zero = std::memchr(begin, 0, kMaxAnswerText);
    const size_t length = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - begin) : kMaxAnswerText;
    std::string text(reinterpret_cast<const char*>(begin), length);
    if (length == kMaxAnswerText) WriteLogLine(LOG_FOLDER, "Answer in \"GetFAnswer2String\" metod :" + text);
    return text;
}

void TFP_BASE::trace_request(int attempt, uint8_t cmd) {
    TConnector& link = *SERIAL_CONNECTION;
    const uint8_t* m = FMessage->data();
    const int n = FMessagePos - kFrameOverhead;
    const bool secret = secret_request(cmd);
    for (int i = 0; i < FMessagePos && m[i] != 0; ++i) {
        const bool hidden = secret && ((i >= 4 && i < 4 + n) || (i >= 5 + n && i < 9 + n));
        if (hidden) link.tmpHEX_INPUT += "** ";
        else TConnector::PutByte_ToHEXStr(m[i], link.tmpHEX_INPUT, " ");
    }
    const std::string line = trace_line(link, attempt, "Request : ", link.tmpHEX_INPUT);
    append_trace_line(link.HEX_INPUT, attempt, line);
    if (link.DEBUGMODE) WriteLogLine(link.DEBUG_FOLDER, line);
}

void TFP_BASE::trace_answer(int attempt, uint8_t cmd) {
    TConnector& link = *SERIAL_CONNECTION;
    const std::string line = trace_line(link, attempt, "Answer  : ", link.tmpHEX_ANSWER);
    append_trace_line(link.HEX_ANSWER, attempt, line);
    if (!link.DEBUGMODE) return;
    WriteLogLine(link.DEBUG_FOLDER, line);
    std::string text = GetFAnswer2String();
    if (secret_answer(cmd)) {
        text.assign(text.size(), '*');
    } else {
        try {
            text = rtl::wide_to_ansi(rtl::ansi_to_wide(text, link.codePage), rtl::CP_ACP);
        } catch (const std::exception&) {
        }
    }
    WriteLogLine(link.DEBUG_FOLDER, text);
}

}  // namespace korvel::link
