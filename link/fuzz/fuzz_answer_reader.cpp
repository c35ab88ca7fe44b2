// Feeds bytes to the answer reader through an in-memory link. The first byte is the command
// code of the request, the second its sequence number; the rest is what the printer sends.
// The same bytes then go through the raw read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "link/trace_bound.h"
#include "link/u_FP_BASE.h"
#include "platform/rtl/clock.h"

namespace {

class Reader : public korvel::link::TFP_BASE {
public:
    Reader() : TFP_BASE(1, 9600) {
        LOG_FOLDER = "/nonexistent/korvel-fuzz/";   // log lines are dropped
        SERIAL_CONNECTION->EXIT_BYTIMEVAR = 50;
    }
    using TFP_BASE::ReadAnswer;
    int answer_length() const { return FAnswerPos; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static korvel::rtl::ScopedVirtualClock clock;   // the waits after the last byte cost nothing
    static Reader reader;                           // one driver for all inputs: nothing may carry over
    if (size < 2) return 0;
    const uint8_t cmd = data[0];
    size_t pos = 2;
    korvel::link::TConnector& link = *reader.SERIAL_CONNECTION;
    link.test_byte_source = [&]() -> std::optional<uint8_t> {
        if (pos < size) return data[pos++];
        return std::nullopt;
    };

    reader.FSeqNumber = static_cast<uint8_t>(data[1] + 1);
    link.tmpHEX_ANSWER.clear();
    const bool ok = reader.ReadAnswer(cmd);
    reader.DecodeStatusBytes();
    const std::string text = reader.GetFAnswer2String();
    // A frame carries at most 255 data bytes, and a good one needs its 17 bytes around them.
    if (reader.answer_length() > 255 || text.size() > static_cast<size_t>(reader.answer_length())) __builtin_trap();
    if (ok && pos < static_cast<size_t>(reader.answer_length()) + 17 + 2) __builtin_trap();
    // Every byte read is in the trace as three characters until the trace reaches its bound.
    const size_t traced = 3 * (pos - 2);
    const size_t bound = korvel::link::kAnswerTrace.max_size();
    if (traced <= bound ? link.tmpHEX_ANSWER.size() != traced : link.tmpHEX_ANSWER.size() > bound) __builtin_trap();

    pos = 2;
    std::string raw;
    reader.TOTAL_READ((data[1] & 1) != 0, cmd, -1, raw);
    if (raw.size() > 1001 || reader.answer_length() > static_cast<int>(size - 2)) __builtin_trap();
    return 0;
}
