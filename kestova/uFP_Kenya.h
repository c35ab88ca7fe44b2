#pragma once
// TFP_KENYA of Kestova: the legacy line's Kenya driver (legacy/uFP_Kenya.h) with what the Kenya
// service object adds to it: the status-bit table ERROR_SWITCHES and GET_BIT_STATE, the raw
// command with 8-bit texts CUSTOM_CMD, the family of command methods on it (KenyaDriver), the
// link texts of codes -4 and -5, and the text splitters of 8-bit and UTF-16 text.
//
// Kestova's raw command CUSTOM_CMD_1 differs from the legacy one: it hands out the answer that
// came also after a failed exchange, and it fills the status-bit table after every exchange. Its
// day's sums (DailyTaxes, GetExtraDailyInfo) are whole numbers of hundredths ("5" is 0.05), where
// the legacy driver puts a point before the last two digits ("5" is 0.5). Everything else is the
// legacy driver's, unchanged.
#include <array>
#include <string>
#include <vector>

#include "kestova/kenya_driver.h"
#include "legacy/uFP_Kenya.h"
#include "link/u_FP_BASE.h"

namespace korvel::kestova {

class TFP_KENYA final : public legacy::TFP_KENYA, public KenyaDriver {
public:
    // 8 data bits, no parity and one stop bit, whatever is passed.
    TFP_KENYA(int32_t Port, int32_t BaudRate, uint8_t StopBits = 0, uint8_t Parity = 0, uint8_t ByteSize = 8);

    bool OPEN_CONNECTION() override;
    std::optional<serial::OpenFailure> port_failure() const override { return open_failure(); }
    void set_wait_limit(const rtl::WaitLimit& limit) override { legacy::TFP_KENYA::set_wait_limit(limit); }
    bool CLOSE_CONNECTION() override;
    bool CUSTOM_CMD_1(int32_t Cmd, std::u16string& INPUT_STR, std::u16string& OUTPUT_STR) override;
    // The 8-bit texts are code page 1252 (the adapter's), so they pass unchanged.
    bool CUSTOM_CMD(int32_t Cmd, const std::string& INPUT_STR, std::string& OUTPUT_STR) override;
    bool GET_BIT_STATE(int32_t BYTE_INDEX, int32_t BIT_INDEX) const override;
    uint8_t status_byte(int n) const override;
    bool answer_lost() const override { return legacy::TFP_KENYA::answer_lost(); }
    bool answer_heard() const override { return legacy::TFP_KENYA::answer_heard(); }
    int32_t LastErrorCode() const override { return legacy::TFP_KENYA::LastErrorCode(); }
    // The printer's codes as the legacy line has them, and -4 and -5 for a broken link.
    void SetLastErrorCode(int32_t code) override;
    std::u16string LastErrorMessage() const override;
    void set_printer_info(const TPinterInfo& info) override;
    void set_AccelerateComPort(bool accelerate) override { AccelerateComPort = accelerate; }
    bool GET_FJ_LINE(std::u16string& RespData, int32_t& LineCount) override;
    bool GET_NJ_LINE(std::u16string& RespData, int32_t& LineCount) override;
    bool ERASE_JOURNAL(const std::u16string& Sign) override;

    bool DailyTaxes(double& A, double& b, double& C, double& D, double& E);
    bool GetExtraDailyInfo(double& Cash, double& Credit, double& Debit, double& Cheque, int32_t& Closure,
                           int32_t& Receipt);

    // The answer's data bytes as they came (the first byte always, then up to the first zero).
    std::string GetFAnswer2AnsiString() const { return GetFAnswer2String(); }
    // SplitZuno on 8-bit text under the name the service object's code gives it.
    static void Split_T(const std::string& S, const std::string& Delimiter, legacy::TStringList* Strings);
    // Up to three levels of splitting: at MySepartor_1, each piece at MySepartor_2, each of
    // those at MySepartor_3; an empty separator ends the levels.
    static void Str2Strings(const std::string& tmpDataStr, legacy::TStringList& tmpA, const std::string& MySepartor_1,
                            const std::string& MySepartor_2, const std::string& MySepartor_3);
    // The compressed journal text of 8-bit bytes, expanded and read in codePage.
    std::u16string getCompressed(const std::string& trgt, int32_t& LineCount, int32_t codePage);

    // Entry 8 × byte + bit: the bit of the status bytes of the last raw command.
    link::T_ERROR_SWITCHES ERROR_SWITCHES{};

private:
    // One raw exchange of code page 1252 bytes: the answer data as they came, also after a
    // failed exchange, and the status-bit table.
    bool raw_command(int32_t Cmd, const std::string& data, std::string& answer);
    void DecodeStatusByte(int n);
};

// The driver of a serial port, as the adapter makes it.
std::unique_ptr<KenyaDriver> make_kenya_driver(int32_t port, int32_t baudRate);

}  // namespace korvel::kestova
