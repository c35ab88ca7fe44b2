#include "legacy/legacy_link.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#include "legacy/ResSorvik.h"
#include "platform/rtl/stop.h"

namespace korvel::legacy {

namespace {

constexpr frame::Policy kAnswerPolicy{.stray_byte_fails = true, .sequence_must_match = true};
// The bytes of an answer frame around its data: 01 LEN SEQ CMD, 04, six status bytes, 05, four
// check characters, 03.
constexpr int kAnswerOverhead = 17;

// Closes the port when the attempt ends, however it ends.
class AttemptScope {
public:
    AttemptScope(TBaseCommPort& port, bool close) : port_(port), close_(close) {
        if (close_) port_.Close();
    }
    ~AttemptScope() {
        if (close_) port_.Close();
    }
    AttemptScope(const AttemptScope&) = delete;
    AttemptScope& operator=(const AttemptScope&) = delete;

private:
    TBaseCommPort& port_;
    bool close_;
};

}  // namespace

LegacyLink::LegacyLink(int32_t Port, int32_t BaudRate, const LinkPolicy& policy)
    : TBaseCommPort(Port, BaudRate, 0, 0, 8), FAnswer(kBufferSize, 0), policy_(policy) {}

uint8_t LegacyLink::GetSeqNumber() {
    const uint8_t seq = FSeqNumber;
    FSeqNumber = frame::next_seq(FSeqNumber);
    return seq;
}

void LegacyLink::step_back_seq() { FSeqNumber = FSeqNumber == frame::kFirstSeq ? frame::kLastSeq : FSeqNumber - 1; }

void LegacyLink::SetLastErrorCode(int32_t Value) {
    FLastErrorCode = Value;
    FLastErrorMessage = ResSorvik::error_text(Value);
}

bool LegacyLink::GetStatusBit(int byte, int bit) const {
    if (byte < 0 || byte > 5 || bit < 0 || bit > 7) return false;
    return (FLastCmdStatus >> (8 * (5 - byte) + bit)) & 1;
}

bool LegacyLink::apply_status_rule(StatusRule rule) {
    for (const StatusGroup& group : rule) {
        if (group.gated && !GetStatusBit(group.gate.byte, group.gate.bit)) continue;
        for (const StatusBit& b : group.bits)
            if (GetStatusBit(b.byte, b.bit)) SetLastErrorCode(b.code);
    }
    return FLastErrorMessage.empty();
}

std::string LegacyLink::GetFAnswer2String() const {
    const auto* begin = reinterpret_cast<const char*>(FAnswer.data());
    const size_t rest = std::strlen(begin + 1);   // FAnswer is zero behind every answer
    return std::string(begin, 1 + rest);
}

std::string LegacyLink::answer_data() const { return reinterpret_cast<const char*>(FAnswer.data()); }

TStringList LegacyLink::answer_items() const {
    TStringList items;
    Str2StringsZuno(answer_data(), items);
    return items;
}

void LegacyLink::SplitZuno(const std::string& S, const std::string& Delimiter, TStringList* Strings) {
    if (!Strings || S.empty() || Delimiter.empty()) return;
    try {
        size_t from = 0;
        for (size_t at; (at = S.find(Delimiter, from)) != std::string::npos; from = at + Delimiter.size())
            Strings->push_back(S.substr(from, at - from));
        if (from < S.size()) Strings->push_back(S.substr(from));
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Exception in \"SplitZuno\" metod : ") + e.what());
    }
}

void LegacyLink::Str2StringsZuno(const std::string& tmpDataStr, TStringList& tmpA) { SplitZuno(tmpDataStr, ",", &tmpA); }

void LegacyLink::GetWordsFromRowZuno(int index, const TStringList& tmpA1, TStringList& tmpA2) {
    tmpA2.clear();
    if (index < 0 || static_cast<size_t>(index) >= tmpA1.size())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    std::string row = tmpA1[static_cast<size_t>(index)];
    if (row != " ")
        for (char& c : row)
            if (c == ' ') c = ',';
    SplitZuno(row, ",", &tmpA2);
}

void LegacyLink::BuildFrame(uint8_t Cmd, std::string_view Data) { FMessage = frame::request(GetSeqNumber(), Cmd, Data); }

void LegacyLink::clear_answer() {
    std::memset(FAnswer.data(), 0, static_cast<size_t>(FAnswerPos));
    FAnswerPos = 0;
}

bool LegacyLink::ReadAnswer(uint8_t Cmd) {
    clear_answer();
    FLastErrorMessage.clear();
    FLastErrorCode = -1;
    const uint8_t sent = FSeqNumber == frame::kFirstSeq ? frame::kLastSeq : static_cast<uint8_t>(FSeqNumber - 1);
    frame::AnswerReader reader(sent, Cmd, kAnswerPolicy);
    int busy = 0;
    int frame_bytes = 0;     // from the 01 on
    int frame_length = 0;    // the whole frame as its LEN tells, once read
    try {
        for (;;) {
            const uint8_t b = ReadByte();
            if (reader.before_start() && b == frame::kBusy && ++busy > kMaxBusyBytes) {
                FLastErrorMessage = "The printer stays busy.";
                return false;
            }
            const auto result = reader.feed(b);
            // Heard only once a frame began or a NAK came: bytes that never start a frame (a
            // wrong baud rate) fail the read as a stray byte but are no answer, as silence is none.
            if (reader.part() != frame::AnswerReader::Part::Start || reader.failure() == frame::AnswerReader::Failure::Nak)
                heard_ = true;
            if (!reader.before_start() && ++frame_bytes == 2) frame_length = b - frame::kAnswerLenOffset + kAnswerOverhead;
            if (result == frame::AnswerReader::Result::Failed) {
                skip_rest_of_frame(frame_length - frame_bytes);
                return false;
            }
            if (result == frame::AnswerReader::Result::Done) break;
        }
    } catch (const std::exception& e) {
        FLastErrorMessage = e.what();
        return false;
    }
    const std::string& data = reader.data();
    std::memcpy(FAnswer.data(), data.data(), data.size());
    FAnswerPos = static_cast<int32_t>(data.size());
    const frame::Status& s = reader.status();
    FS0 = s[0], FS1 = s[1], FS2 = s[2], FS3 = s[3], FS4 = s[4], FS5 = s[5];
    FLastCmdStatus = 0;
    for (uint8_t b : s) FLastCmdStatus = FLastCmdStatus * 256 + b;
    return true;
}

void LegacyLink::skip_rest_of_frame(int bytes) {
    // The rest of a refused frame is read, so that the next attempt starts on a quiet line.
    try {
        for (int i = 0; i < bytes; ++i) ReadByte();
    } catch (const std::exception&) {
        // the line went quiet before the frame's end
    }
}

bool LegacyLink::open_for_attempt() {
    try {
        Open();
        return true;
    } catch (const std::exception&) {
        // The reason the port gave is the failure's text: without it the client would read
        // whatever an earlier command left, or nothing.
        if (const auto& why = open_failure()) FLastErrorMessage = serial::describe(*why);
        if (policy_.open_failure_ends_command) throw;
        return false;
    }
}

bool LegacyLink::SendCommand(uint8_t Cmd, std::string_view Data) {
    answered_ = false;
    sent_ = false;
    heard_ = false;
    if (Data.size() > frame::kMaxDataField) {
        FLastErrorCode = -1;
        FLastErrorMessage = "A data field of " + std::to_string(Data.size()) + " bytes does not fit a frame (at most " +
                            std::to_string(frame::kMaxDataField) + ").";
        return false;
    }
    // The last read failed: the next frame built is its repeat and takes its number back. The
    // number is given back only to that repeat, so a command that ends before it went out leaves
    // the counter past the failed frame, and the next command is never taken for the repeat.
    bool repeat = false;
    // A stop request, or the caller's wait limit, leaves the attempts that remain unmade.
    for (int attempt = 0; attempt < kAttempts && !rtl::stop_requested() && !rtl::limit_passed(wait_limit());
         ++attempt) {
        const AttemptScope scope(*this, close_around_attempt());
        if (!open_for_attempt()) continue;
        try {
            if (std::exchange(repeat, false)) step_back_seq();
            BuildFrame(Cmd, Data);
            Purge();
            sent_ = true;   // from here the printer may have the request
            WriteBuffer(FMessage.data(), static_cast<uint32_t>(FMessage.size()));
        } catch (const std::exception&) {
            continue;   // nothing went out whole: the next attempt takes the next number
        }
        if (!ReadAnswer(Cmd)) {
            repeat = true;
            continue;
        }
        answered_ = true;
        held_answer_ = GetFAnswer2String();
        return Cmd == policy_.unchecked_status_command || CheckStatusBytes();
    }
    return false;
}

}  // namespace korvel::legacy
