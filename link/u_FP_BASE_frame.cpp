// TFP_BASE: the request frame, the byte wait, the answer reader and the diagnostic trace.
#include <array>
#include <chrono>
#include <cstring>
#include <span>
#include <stdexcept>

#include "link/secret_commands.h"
#include "link/trace_bound.h"
#include "link/uErrLog.h"
#include "link/u_FP_BASE.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/events.h"
#include "platform/rtl/stop.h"
#include "platform/rtl/wait.h"

namespace korvel::link {
namespace {

constexpr int kFrameOverhead = 10;      // 01 LEN SEQ CMD .. 05 BCC(4) 03
constexpr size_t kMaxAnswerText = 1001;
constexpr int32_t kByteTimeout = -10525;

// Shows the bytes read meanwhile as "** " in the answer trace when they are secret.
class HiddenAnswerBytes {
public:
    HiddenAnswerBytes(TConnector& link, bool secret) : link_(link) { link_.set_answer_bytes_hidden(secret); }
    ~HiddenAnswerBytes() { link_.set_answer_bytes_hidden(false); }
    HiddenAnswerBytes(const HiddenAnswerBytes&) = delete;
    HiddenAnswerBytes& operator=(const HiddenAnswerBytes&) = delete;

private:
    TConnector& link_;
};

}  // namespace

void TFP_BASE::BuildFrame(uint8_t cmd, const uint8_t* data, int n) {
    if (n < 0 || n > MAX_FRAME_DATA) throw std::length_error("TFP_BASE.BuildFrame: data field too long");
    const std::vector<uint8_t> bytes =
        frame::request(FSeqNumber, cmd, std::string_view(reinterpret_cast<const char*>(data), static_cast<size_t>(n)));
    FSeqNumber = frame::next_seq(FSeqNumber);
    uint8_t* m = FMessage->data();
    std::memset(m, 0, static_cast<size_t>(FMessagePos));
    std::memcpy(m, bytes.data(), bytes.size());
    FMessagePos = static_cast<int32_t>(bytes.size());
}

// The status bytes stay those of the last good answer: an answer that failed its checks, or
// none, tells nothing of the printer.
void TFP_BASE::clear_answer() {
    std::memset(FAnswer->data(), 0, static_cast<size_t>(FAnswerPos));
    FAnswerPos = 0;
}

bool TFP_BASE::poll_byte(uint8_t& b, const rtl::WaitLimit& limit) {
    // A link that is not active answers zero without waiting: that is no byte.
    try {
        const std::optional<uint8_t> next = SERIAL_CONNECTION->read_byte_if_active(limit);
        if (next) b = *next;
        return next.has_value();
    } catch (...) {
        return false;
    }
}

bool TFP_BASE::wait_byte(uint8_t& b) {
    TConnector& link = *SERIAL_CONNECTION;
    link.TIMEOUT_ERROR = 0;
    // A stop request ends the wait at once, also while bytes keep coming.
    if (!rtl::stop_requested()) {
        // A byte that is already buffered needs no clock: reading it cannot wait.
        if (link.byte_ready() && poll_byte(b, std::nullopt)) return true;
        const uint32_t start = rtl::GetTickCount();
        const uint32_t wait = link.byte_wait_ms();
        const rtl::WaitLimit limit = rtl::limit_after(wait);
        for (;;) {
            if (poll_byte(b, limit)) return true;
            if (rtl::stop_requested() || rtl::GetTickCount() - start >= wait) break;
            rtl::process_messages();
            const bool pause = link.WITH_SLEEP && link.byteSleepInterval > 0;
            if (!rtl::sleep_unless_stopped(pause ? static_cast<uint32_t>(link.byteSleepInterval) : 0)) break;
        }
    }
    link.Clear();
    link.TIMEOUT_ERROR = kByteTimeout;
    return false;
}

bool TFP_BASE::ReadAnswer(uint8_t cmd) {
    last_read_ = ReadEnd::Nothing;
    clear_answer();
    FLastErrorMessage.clear();
    FLastErrorMessage_BG.clear();
    try {
        return read_frame(cmd);
    } catch (const std::exception& e) {
        FLastErrorMessage = e.what();
    }
    return false;
}

// The data bytes read are kept as they came, also when the frame fails its checks; the status
// bytes only from a frame that passed them all.
bool TFP_BASE::read_frame(uint8_t cmd) {
    using Reader = frame::AnswerReader;
    TConnector& link = *SERIAL_CONNECTION;
    const bool secret = secret_answer(cmd);
    const uint8_t request_seq = FSeqNumber == frame::kFirstSeq ? frame::kLastSeq : static_cast<uint8_t>(FSeqNumber - 1);
    Reader reader(request_seq, cmd, kFramePolicy);
    const auto hidden_part = [&] {
        return secret && (reader.part() == Reader::Part::Data || reader.part() == Reader::Part::Check);
    };
    // Busy bytes and noise do not extend the wait for the frame start.
    const uint32_t start = rtl::GetTickCount();
    Reader::Result result = Reader::Result::More;
    bool framed = false;   // a frame start came: this request's answer, or another's
    while (result == Reader::Result::More) {
        // The bytes the link has buffered are read at once, a run of one part (hidden or not) at
        // a time, up to the frame's end; a stop request leaves them to wait_byte, which ends.
        const std::span<const uint8_t> ready =
            rtl::stop_requested() ? std::span<const uint8_t>() : link.buffered_bytes();
        if (!ready.empty()) {
            link.TIMEOUT_ERROR = 0;
            size_t fed = 0;
            while (fed < ready.size() && result == Reader::Result::More) {
                const bool hidden = hidden_part();
                size_t end = fed;
                while (end < ready.size() && reader.result() == Reader::Result::More && hidden_part() == hidden)
                    end += reader.feed_part(ready.subspan(end));
                result = reader.result();
                framed = framed || reader.part() != Reader::Part::Start;
                link.take_buffered(end - fed, hidden);
                fed = end;
            }
        } else {
            uint8_t b = 0;
            bool got = false;
            {
                const HiddenAnswerBytes hidden(link, hidden_part());
                got = wait_byte(b);
            }
            if (!got) break;
            result = reader.feed(b);
            framed = framed || reader.part() != Reader::Part::Start;
        }
        if (reader.before_start() && rtl::GetTickCount() - start >= link.EXIT_BYTIMEVAR) break;
    }
    const std::string& data = reader.data();
    std::memcpy(FAnswer->data(), data.data(), data.size());
    FAnswerPos = static_cast<int32_t>(data.size());
    if (result != Reader::Result::Done) {
        // The printer was heard only when a frame began, whatever became of it, or a NAK came:
        // bytes that never start a frame (a wrong baud rate, another protocol, a line that
        // damages every byte) are no answer, as silence is none.
        last_read_ = reader.failure() == Reader::Failure::Nak ? ReadEnd::Refused
                     : framed                                 ? ReadEnd::Broken
                                                              : ReadEnd::Nothing;
        return false;
    }
    last_read_ = ReadEnd::Good;
    const frame::Status& status = reader.status();
    F_S0 = status[0];
    F_S1 = status[1];
    F_S2 = status[2];
    F_S3 = status[3];
    F_S4 = status[4];
    F_S5 = status[5];
    return true;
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
        if (hidden) {
            link.tmpHEX_INPUT += "** ";
        } else {
            const std::array<char, 3> cell = TConnector::hex_cell(m[i]);
            link.tmpHEX_INPUT.append(cell.data(), cell.size());
        }
    }
    const auto& line =
        link.HEX_INPUT.add({link.HEX_ID, attempt, std::chrono::system_clock::now(), "Request : ", link.tmpHEX_INPUT});
    if (link.DEBUGMODE) WriteLogLine(link.DEBUG_FOLDER, AttemptTrace::text_of(line));
}

void TFP_BASE::trace_answer(int attempt, uint8_t cmd) {
    TConnector& link = *SERIAL_CONNECTION;
    const auto& line =
        link.HEX_ANSWER.add({link.HEX_ID, attempt, std::chrono::system_clock::now(), "Answer  : ", link.tmpHEX_ANSWER});
    if (!link.DEBUGMODE) return;
    WriteLogLine(link.DEBUG_FOLDER, AttemptTrace::text_of(line));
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
