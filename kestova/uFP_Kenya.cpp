/*
 * Extends the legacy serial driver with a raw-command path that records the printer's status bits,
 * and with text conversion between 8-bit and UTF-16. CUSTOM_CMD and CUSTOM_CMD_1 both go through
 * raw_command, which sends, fetches the answer and then refills ERROR_SWITCHES, the table
 * GET_BIT_STATE reads afterwards. The daily queries send through send_bytes instead, so they leave
 * that table as the last raw exchange left it.
 */
#include "kestova/uFP_Kenya.h"

#include "kestova/printer_text.h"
#include "legacy/answer_items.h"
#include "legacy/amount_text.h"
#include "opos/adapter_results.h"
#include "kestova/uErrLog.h"
#include "platform/rtl/codepage.h"

namespace korvel::kestova {

namespace {

constexpr int32_t kFirstRawCommand = 33;
constexpr int32_t kLastRawCommand = 127;
constexpr char kLinkText[] = "Please check the link with this fiscal device!";

}  // namespace

TFP_KENYA::TFP_KENYA(int32_t Port, int32_t BaudRate, uint8_t StopBits, uint8_t Parity, uint8_t ByteSize)
    : legacy::TFP_KENYA(Port, BaudRate, StopBits, Parity, ByteSize) {}

bool TFP_KENYA::OPEN_CONNECTION() { return legacy::TFP_KENYA::OPEN_CONNECTION(); }

bool TFP_KENYA::CLOSE_CONNECTION() { return legacy::TFP_KENYA::CLOSE_CONNECTION(); }

// Byte n fills entries 8 * n to 8 * n + 7, lowest bit first: FS1 = 0x05 sets entries 8 and 10 and
// clears 9 and 11 to 15. The caller must keep n within 0 to 5, as nothing checks it here.
void TFP_KENYA::DecodeStatusByte(int n) {
    const uint8_t bytes[] = {FS0, FS1, FS2, FS3, FS4, FS5};
    for (int b = 0; b < 8; ++b) ERROR_SWITCHES[8 * n + b].SW_VAL = (bytes[n] >> b) & 1;
}

bool TFP_KENYA::raw_command(int32_t Cmd, const std::string& data, std::string& answer) {
    answer.clear();
    // The range also keeps the cast to uint8_t lossless. A refused command leaves an empty answer,
    // and the status table still describes the exchange before it.
    if (Cmd < kFirstRawCommand || Cmd > kLastRawCommand) return false;
    const bool ok = SendCommand(static_cast<uint8_t>(Cmd), data);
    answer = GetFAnswer2String();
    for (int n = 0; n < 6; ++n) DecodeStatusByte(n);
    return ok;
}

bool TFP_KENYA::CUSTOM_CMD_1(int32_t Cmd, std::u16string& INPUT_STR, std::u16string& OUTPUT_STR) {
    // The two strings must be different objects, because the output is cleared before the input is
    // read.
    OUTPUT_STR.clear();
    std::string answer;
    const bool ok = raw_command(Cmd, to_printer(INPUT_STR), answer);
    OUTPUT_STR = rtl::ansi_to_wide(answer, kPrinterCodePage);
    return ok;
}

// Exceptions end here as a log line and false, whereas CUSTOM_CMD_1 lets them reach its caller.
bool TFP_KENYA::CUSTOM_CMD(int32_t Cmd, const std::string& INPUT_STR, std::string& OUTPUT_STR) {
    try {
        return raw_command(Cmd, INPUT_STR, OUTPUT_STR);
    } catch (const std::exception& e) {
        WriteLogLineEx(LogFolder, std::string("TFP_KENYA.CUSTOM_CMD: ") + e.what());
        return false;
    }
}

bool TFP_KENYA::GET_BIT_STATE(int32_t BYTE_INDEX, int32_t BIT_INDEX) const {
    // An index out of range answers false, just like a clear bit. In range, (2, 3) reads entry 19.
    if (BYTE_INDEX < 0 || BYTE_INDEX > 5 || BIT_INDEX < 0 || BIT_INDEX > 7) return false;
    return ERROR_SWITCHES[8 * BYTE_INDEX + BIT_INDEX].SW_VAL;
}

uint8_t TFP_KENYA::status_byte(int n) const {
    // Reads the status fields themselves, not ERROR_SWITCHES, so the two differ if these fields
    // change outside raw_command.
    const uint8_t bytes[] = {FS0, FS1, FS2, FS3, FS4, FS5};
    return n >= 0 && n < 6 ? bytes[n] : 0;
}

void TFP_KENYA::SetLastErrorCode(int32_t code) {
    legacy::TFP_KENYA::SetLastErrorCode(code);
    // Must follow the base call, so that the link text has the last word for these two codes.
    if (code == opos::kExchangeFailed || code == opos::kExchangeFailedWithOutputs) FLastErrorMessage = kLinkText;
}

std::u16string TFP_KENYA::LastErrorMessage() const {
    return rtl::ansi_to_wide(legacy::TFP_KENYA::LastErrorMessage(), kPrinterCodePage);
}

void TFP_KENYA::set_printer_info(const TPinterInfo& info) { PrinterInfo = {info.PrnType, info.PrnModel}; }

bool TFP_KENYA::GET_FJ_LINE(std::u16string& RespData, int32_t& LineCount) {
    return legacy::TFP_KENYA::GET_FJ_LINE(RespData, LineCount);
}

bool TFP_KENYA::GET_NJ_LINE(std::u16string& RespData, int32_t& LineCount) {
    return legacy::TFP_KENYA::GET_NJ_LINE(RespData, LineCount);
}

bool TFP_KENYA::ERASE_JOURNAL(const std::u16string& Sign) { return legacy::TFP_KENYA::ERASE_JOURNAL(Sign); }

bool TFP_KENYA::DailyTaxes(double& A, double& b, double& C, double& D, double& E) {
    if (!send_bytes(65, {})) return false;
    const legacy::TStringList items = answer_items();
    double* sums[] = {&A, &b, &C, &D, &E};
    // Items are matched by position, 0 to 4 for A to E. After a failed send the outputs keep the
    // caller's values.
    for (size_t i = 0; i < std::size(sums); ++i) legacy::take_item(items, i, *sums[i], legacy::read_hundredths);
    return true;
}

bool TFP_KENYA::GetExtraDailyInfo(double& Cash, double& Credit, double& Debit, double& Cheque, int32_t& Closure,
                                  int32_t& Receipt) {
    if (!send_bytes(110, {})) return false;
    const legacy::TStringList items = answer_items();
    double* sums[] = {&Cash, &Credit, &Debit, &Cheque};
    for (size_t i = 0; i < std::size(sums); ++i) legacy::take_item(items, i, *sums[i], legacy::read_hundredths);
    legacy::take_item(items, 4, Closure, legacy::read_integer);
    legacy::take_item(items, 5, Receipt, legacy::read_integer);
    return true;
}

void TFP_KENYA::Split_T(const std::string& S, const std::string& Delimiter, legacy::TStringList* Strings) {
    SplitZuno(S, Delimiter, Strings);
}

void TFP_KENYA::Str2Strings(const std::string& tmpDataStr, legacy::TStringList& tmpA, const std::string& MySepartor_1,
                            const std::string& MySepartor_2, const std::string& MySepartor_3) {
    if (tmpDataStr.empty()) return;
    const std::string* separators[] = {&MySepartor_1, &MySepartor_2, &MySepartor_3};
    // Each pass splits the whole list again and keeps it flat: "a,b;c" with ";" then "," becomes
    // "a,b" and "c", then "a", "b" and "c".
    legacy::TStringList pieces{tmpDataStr};
    for (const std::string* separator : separators) {
        if (separator->empty()) break;
        legacy::TStringList next;
        for (const std::string& piece : pieces) {
            legacy::TStringList parts;
            if (piece.find(*separator) != std::string::npos) Split_T(piece, *separator, &parts);
            // A piece without the separator, or one whose split yields nothing, is kept whole.
            if (parts.empty())
                next.push_back(piece);
            else
                next.insert(next.end(), parts.begin(), parts.end());
        }
        pieces = std::move(next);
    }
    // Appends, so what tmpA already held stays in front.
    tmpA.insert(tmpA.end(), pieces.begin(), pieces.end());
}

std::u16string TFP_KENYA::getCompressed(const std::string& trgt, int32_t& LineCount, int32_t codePage) {
    const std::u16string expanded = GET_COMPRESSED(trgt, LineCount);
    if (codePage == kPrinterCodePage) return expanded;
    // The expanded text was read in the printer's code page, so it is turned back into bytes and
    // read again in the requested one.
    return rtl::ansi_to_wide(rtl::wide_to_ansi(expanded, kPrinterCodePage), static_cast<uint16_t>(codePage));
}

std::unique_ptr<KenyaDriver> make_kenya_driver(int32_t port, int32_t baudRate) {
    return std::make_unique<TFP_KENYA>(port, baudRate);
}

}  // namespace korvel::kestova
