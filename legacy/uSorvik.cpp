// TSorvik: construction, status evaluation, answer readers and the helpers its methods share.
#include "legacy/uSorvik.h"

#include <cstring>
#include <stdexcept>

#include "legacy/amount_text.h"
#include "legacy/number_text.h"
#include "legacy/printer_text.h"
#include "link/KStrParser.h"
#include "platform/rtl/format.h"

namespace korvel::legacy {

const char16_t* const kLegacyModelNames[12] = {
    u"Sorvik_v200_BGR", u"Mirvo_v100_KEN",     u"Brenna_v100_KEN",    u"Kalmet_v250_BGR",
    u"Ombrel_v110_KEN", u"Ombrel_v150_KEN",    u"Kalmet_v410_BGR",    u"Ombrel_v200_BGR",
    u"Lisket_v100_BGR", u"Brenna_KL_v100_BGR", u"Lisket_KL_v100_BGR", u"Kalmet_KL_v100_BGR",
};

TSorvik::TSorvik(int32_t Port, int32_t BaudRate, uint8_t, uint8_t, uint8_t)
    : LegacyLink(Port, BaudRate, {.open_failure_ends_command = true, .unchecked_status_command = -1}) {}

// The settings are shared by the whole process, so methods set them again on entry rather than
// rely on an earlier call.
void TSorvik::SetPrinterFormats() {
    rtl::FormatSettings& f = rtl::format_settings();
    f.DateSeparator = '.';
    f.TimeSeparator = ':';
    f.DecimalSeparator = '.';
    f.ShortDateFormat = "dd.mm.yyyy";
    f.ShortTimeFormat = "hh:mm:ss";
}

bool TSorvik::CheckStatusBytes() {
    SetPrinterFormats();
    return apply_status_rule(variant().status);
}

void TSorvik::SetLastErrorCode(int32_t Value) {
    SetPrinterFormats();
    LegacyLink::SetLastErrorCode(Value);
}

bool TSorvik::send(uint8_t cmd, const std::string& data) { return SendCommand(cmd, data); }

// Returns false in every case, so a caller can refuse and leave in one statement; LastErrorCode is
// not set here.
bool TSorvik::refuse(std::string text) {
    FLastErrorMessage = std::move(text);
    return false;
}

std::string TSorvik::printer_text(const std::u16string& text, int width, bool shift) const {
    // Cutting comes last so that width counts the bytes of the converted text, not UTF-16 units.
    std::string bytes = to_code_page(text, kCodePage);
    if (shift) bytes = link::KStrParser::CP1251ToPrinterChars(bytes);
    return cut(bytes, width);
}

namespace {

// Field n (from 1) of the answer data, which ends at the first zero byte.
std::optional<std::string> answer_field(const std::vector<uint8_t>& answer, int n) {
    const char* data = reinterpret_cast<const char*>(answer.data());
    const std::string text(data, std::strlen(data));
    size_t from = 0;
    for (int field = 1; field < n; ++field) {
        const size_t comma = text.find(',', from);
        if (comma == std::string::npos) return std::nullopt;
        from = comma + 1;
    }
    // For "12,,7" field 2 is empty and field 4 does not exist, and both give nullopt; field 3
    // gives "7".
    if (n < 1 || from > text.size()) return std::nullopt;
    // In the last field find returns npos; npos minus from still exceeds what is left, so substr
    // runs to the end of the text.
    std::string field = text.substr(from, text.find(',', from) - from);
    if (field.empty()) return std::nullopt;
    return field;
}

}  // namespace

double TSorvik::AnswerAmount(int n) const {
    const auto field = answer_field(FAnswer, n);
    if (!field) return -1;
    try {
        return read_hundredths(*field);
    } catch (const std::invalid_argument&) {
        // Only invalid_argument turns into -1; another exception from the conversion reaches the
        // caller.
        return -1;
    }
}

int32_t TSorvik::AnswerDigits(int Position, int Count) const {
    // Position counts bytes from 0, unlike the field numbers, which start at 1. The check is
    // against the buffer size, not the length of the current answer.
    if (Position < 0 || Count < 0 || Position + Count > kBufferSize) throw std::out_of_range("AnswerDigits: outside the answer");
    return DigitsToInt(FAnswer.data() + Position, Count);
}

std::optional<int32_t> TSorvik::AnswerInteger(int n) const {
    const auto field = answer_field(FAnswer, n);
    if (!field) return std::nullopt;
    // Unlike in AnswerAmount, a failed conversion is not caught, so nullopt means only a missing
    // or empty field.
    return read_integer(*field);
}

}  // namespace korvel::legacy
