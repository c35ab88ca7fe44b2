// TFP_KENYA: connection, status, the raw command, the gates and the settings commands.
#include "legacy/uFP_Kenya.h"

#include "legacy/ResSorvik.h"
#include "legacy/date_time.h"
#include "legacy/printer_text.h"
#include "legacy/status_rules.h"

namespace korvel::legacy {

namespace {

// Turns each call into one data field, or two for the footer, and hands it to the link's
// SendCommand. Gates and argument checks come first, so a refused call sends nothing; then texts
// are cut to their widths and joined with the separators of the command. UTF-16 text goes through
// send, which converts it to the code page, while ready bytes go through send_bytes. The gates and
// refuse leave a text in FLastErrorMessage, but several argument checks return false without
// touching it.
constexpr int kFirstRawCommand = 33;
constexpr int kLastRawCommand = 127;
constexpr int kHeaderLineWidth = 48;
// Limits the whole header, mark and tabs included. Six full lines would make 1 + 6 × 48 + 5 = 294
// characters; cut to 218, they leave 21 characters of the fifth line and none of the sixth.
constexpr int kHeaderWidth = 218;
constexpr int kTaxNumberWidth = 14;
constexpr int kCommentWidth = 25;

}  // namespace

TFP_KENYA::TFP_KENYA(int32_t Port, int32_t BaudRate, uint8_t, uint8_t, uint8_t)
    : LegacyLink(Port, BaudRate, {.open_failure_ends_command = false, .unchecked_status_command = 0x4A}) {}

bool TFP_KENYA::OPEN_CONNECTION() {
    // Open reports failure by an exception, which ends here; the caller learns the outcome from
    // Active() alone.
    try {
        Open();
    } catch (const std::exception&) {
    }
    return Active();
}

bool TFP_KENYA::CLOSE_CONNECTION() {
    Close();
    return !Active();
}

bool TFP_KENYA::CheckStatusBytes() { return apply_status_rule(generic_status_rule()); }

void TFP_KENYA::SetLastErrorCode(int32_t Value) {
    FLastErrorCode = Value;
    FLastErrorMessage = ResSorvik::kenya_error_text(Value);
}

bool TFP_KENYA::type_gate(bool text) {
    if (PrinterInfo.PrnType == 3) return true;
    if (text) FLastErrorMessage = "Wrong printer type";
    return false;
}

bool TFP_KENYA::model_gate(ModelSet set) {
    const int32_t m = PrinterInfo.PrnModel;
    // The range is tested before the shift, since shifting a 32-bit value by a negative count or
    // by 32 and more is undefined. For kReportModels (bits 2, 4 and 5, value 52) model 4 gives 52
    // >> 4 = 3, an odd number, and passes; model 1 gives 26 and is refused.
    if (m >= 0 && m < 32 && (set >> m) & 1) return true;
    FLastErrorMessage = "Wrong printer model";
    return false;
}

bool TFP_KENYA::send(uint8_t cmd, const std::u16string& data) { return SendCommand(cmd, to_code_page(data, kCodePage)); }

bool TFP_KENYA::send_bytes(uint8_t cmd, const std::string& data) { return SendCommand(cmd, data); }

bool TFP_KENYA::refuse(std::string text) {
    FLastErrorMessage = std::move(text);
    return false;
}

std::u16string TFP_KENYA::answer_text() const { return from_code_page(GetFAnswer2String(), kCodePage); }

bool TFP_KENYA::CUSTOM_CMD_1(int32_t Cmd, std::u16string& INPUT_STR, std::u16string& OUTPUT_STR) {
    // Cleared first, so a refused or failed command leaves no earlier answer in it.
    OUTPUT_STR.clear();
    // Must precede the narrowing to one byte below, where 289 would turn into 33.
    if (Cmd < kFirstRawCommand || Cmd > kLastRawCommand) return false;
    if (!send(static_cast<uint8_t>(Cmd), INPUT_STR)) return false;
    OUTPUT_STR = answer_text();
    return true;
}

bool TFP_KENYA::SET_HEADER(const std::u16string& Line1, const std::u16string& Line2, const std::u16string& Line3,
                           const std::u16string& Line4, const std::u16string& Line5, const std::u16string& Line6) {
    std::u16string data = u"P" + cut(Line1, kHeaderLineWidth);
    // An empty line is left out together with its tab, so the lines after it move up.
    for (const std::u16string* line : {&Line2, &Line3, &Line4, &Line5, &Line6})
        if (!line->empty()) data += u"\t" + cut(*line, kHeaderLineWidth);
    return send(46, cut(data, kHeaderWidth));
}

bool TFP_KENYA::SET_FOOTER(const std::u16string& Line1, const std::u16string& Line2) {
    if (Line1.empty() && Line2.empty()) return false;
    bool result = true;
    if (!Line1.empty()) result = send(43, u"6," + cut(Line1, kHeaderLineWidth));
    // The second line is sent only when the first went through or was empty. A false result can
    // therefore follow a first line the printer has already accepted.
    if (result && !Line2.empty()) result = send(43, u"7," + cut(Line2, kHeaderLineWidth));
    return result;
}

bool TFP_KENYA::SET_TAXNUMBER(const std::u16string& VATNt, const std::u16string& PIN) {
    if (!model_gate(kReportModels)) return false;
    // An empty data field would set nothing, and the printer would still answer success.
    if (VATNt.empty() && PIN.empty()) return refuse("There is no tax number to set.");
    // The comma stays when one number is empty: a PIN "A1" alone is sent as ",A1".
    return send(98, cut(VATNt, kTaxNumberWidth) + u"," + cut(PIN, kTaxNumberWidth));
}

bool TFP_KENYA::SET_DATE_TIME(double newDateTime) { return send_bytes(61, printer_date_time(newDateTime)); }

bool TFP_KENYA::TECHNICAL_INTERVENTION(const std::u16string& Comment) { return send(118, cut(Comment, kCommentWidth)); }

bool TFP_KENYA::PRINT_BARCODE(uint8_t bcdType, bool IsHumanReadable, const std::u16string& bcdDATA) {
    std::u16string data;
    switch (bcdType) {
        case 1:
        case 2:
            // Types 1 and 2 need their exact length and are refused otherwise, whereas the types
            // below shorten data that is too long.
            if (bcdDATA.size() != (bcdType == 1 ? 7u : 12u)) return false;
            data = bcdDATA;
            break;
        case 3:
            for (char16_t c : bcdDATA)
                if (c < 32 || c > 127) return false;
            data = cut(bcdDATA, 42);
            break;
        case 4:
            data = cut(bcdDATA, 38);
            break;
        case 5:
            data = cut(bcdDATA, 37);
            break;
        default:
            return false;
    }
    // The separator carries the choice of readable text: type 3 with "AB" gives "3,AB" with it and
    // "3;AB" without.
    return send(84, std::u16string(1, static_cast<char16_t>(u'0' + bcdType)) + (IsHumanReadable ? u"," : u";") + data);
}

bool TFP_KENYA::Feed(int32_t LineCount, uint8_t Option) {
    if (!type_gate(false)) return false;
    const int32_t lines = LineCount > 99 ? 99 : LineCount == 0 ? 1 : LineCount;
    std::string data = std::to_string(lines);
    // The option is added on model 1 alone: Feed(5, 2) sends "5,2" there and "5" on other models.
    if (PrinterInfo.PrnModel == 1 && Option >= 1 && Option <= 3) data += "," + std::to_string(Option);
    return send_bytes(44, data);
}

bool TFP_KENYA::TruncatePaper() { return send_bytes(45, {}); }

// mSec is only read here; nothing is written back through the reference.
bool TFP_KENYA::OpenTill(int32_t& mSec) { return send_bytes(106, std::to_string(mSec)); }

}  // namespace korvel::legacy
