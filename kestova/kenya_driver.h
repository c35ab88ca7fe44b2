#pragma once
// The Kenya driver as the printer adapter uses it: the connection, the two raw commands, the
// status-bit table, the last error, the journal portions and the erase, and the family of command
// methods (CMD_<code>_<x>_<y>) that stands on CUSTOM_CMD. The driver of the printer (uFP_Kenya.h)
// brings the exchanges; a test brings a fake.
//
// The command methods are rows of one table (kenya_commands.cpp) run by the command engine:
// result -1 to start; -3 while the data field is built (a data field longer than a frame carries
// stays -3, nothing sent); -4 for the exchange; 0 after it, or for a method with outputs -2 while
// the answer is split and -5 after a failed exchange (the outputs then hold the pieces of whatever
// answer came). Inputs and outputs are texts in code page 1252.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/wait.h"
#include "platform/serial/open_failure.h"

namespace korvel::kestova {

// Printer type and model (the adapter's printer: type 3 Kenya, model 5).
struct TPinterInfo {
    int32_t PrnType = 0;
    int32_t PrnModel = 0;
};

// A request frame carries at most this many data bytes (its length byte is 0x24 + their number).
inline constexpr size_t kMaxDataField = 0xFF - 0x24;

// The text of a journal read that found no line, and of the end of the journal.
inline constexpr std::u16string_view kNoJournalLine = u"No journal line found";

class KenyaDriver {
public:
    virtual ~KenyaDriver() = default;

    // --- what the driver of the printer brings ---

    virtual bool OPEN_CONNECTION() = 0;
    // Why the last OPEN_CONNECTION could not open the port; nothing when it opened.
    virtual std::optional<serial::OpenFailure> port_failure() const = 0;
    // A moment on the clock in use past which no exchange waits (none: only the time-outs).
    virtual void set_wait_limit(const rtl::WaitLimit& limit) = 0;
    virtual bool CLOSE_CONNECTION() = 0;
    // Cmd outside 33..127: false, nothing sent. The answer text is given also after a failed
    // exchange, and the status-bit table then shows the last status bytes received.
    virtual bool CUSTOM_CMD_1(int32_t Cmd, std::u16string& INPUT_STR, std::u16string& OUTPUT_STR) = 0;
    // The same with 8-bit texts; never raises.
    virtual bool CUSTOM_CMD(int32_t Cmd, const std::string& INPUT_STR, std::string& OUTPUT_STR) = 0;
    // Bit BIT_INDEX of status byte BYTE_INDEX of the last answer; false outside 0..5 and 0..7.
    virtual bool GET_BIT_STATE(int32_t BYTE_INDEX, int32_t BIT_INDEX) const = 0;
    // Status byte n (0..5) of the last answer.
    virtual uint8_t status_byte(int n) const = 0;
    // The last command's request went out and no good answer came back on any attempt: the
    // printer may have carried it out or not (the status bytes are those of the last good answer).
    virtual bool answer_lost() const = 0;
    // Some attempt of the last command brought bytes of an answer, good or broken: the printer
    // is there, whatever became of its answer.
    virtual bool answer_heard() const = 0;
    virtual int32_t LastErrorCode() const = 0;
    virtual void SetLastErrorCode(int32_t code) = 0;
    virtual std::u16string LastErrorMessage() const = 0;
    virtual void set_printer_info(const TPinterInfo& info) = 0;
    virtual void set_AccelerateComPort(bool accelerate) = 0;

    // The first and the next portion of the electronic journal, expanded (lines ended by CR LF),
    // with their line counts. False at the end of the journal (with kNoJournalLine, the last
    // portion's text and count then delivered with it: from GET_FJ_LINE too, when the whole
    // journal fits one portion) and after a failed exchange (the count then left as it was).
    virtual bool GET_FJ_LINE(std::u16string& RespData, int32_t& LineCount) = 0;
    virtual bool GET_NJ_LINE(std::u16string& RespData, int32_t& LineCount) = 0;
    virtual bool ERASE_JOURNAL(const std::u16string& Sign) = 0;

    // --- the command methods ---

    // Outcome of the exchange of the last command method.
    bool tmpBoRes = false;

    int32_t CMD_38_0_0(std::string& AllReceipt);
    int32_t CMD_39_0_0(std::string& AllReceipt);
    int32_t CMD_42_0_0(const std::string& inputText);
    int32_t CMD_43_0_0(const std::string& itemIndex, const std::string& dataValue);
    int32_t CMD_48_0_0(const std::string& operatorCode, const std::string& operatorPassword,
                       const std::string& tillNumber, std::string& allReceiptNumber, std::string& fiscalReceiptNumber);
    int32_t CMD_49_0_10(const std::string& textRow1, const std::string& taxGroup, const std::string& itemPrice,
                        const std::string& itemQuantity);
    int32_t CMD_49_0_6(const std::string& textRow2, const std::string& taxGroup, const std::string& itemPrice,
                       const std::string& itemQuantity);
    int32_t CMD_49_1_10(const std::string& textRow1, const std::string& taxGroup, const std::string& itemPrice,
                        const std::string& itemQuantity, const std::string& sellWithAbsoluteSumDiscount);
    int32_t CMD_49_1_3(const std::string& taxGroup, const std::string& itemPrice, const std::string& itemQuantity,
                       const std::string& specialTax, const std::string& sellWithAbsoluteSumDiscount);
    int32_t CMD_49_2_10(const std::string& textRow1, const std::string& taxGroup, const std::string& itemPrice,
                        const std::string& itemQuantity, const std::string& sellWithPercentDiscount);
    int32_t CMD_49_2_3(const std::string& taxGroup, const std::string& itemPrice, const std::string& itemQuantity,
                       const std::string& specialTax, const std::string& sellWithPercentDiscount);
    int32_t CMD_51_0_0(std::string& subTotal, std::string& taxGroupA, std::string& taxGroupB, std::string& taxGroupC,
                       std::string& taxGroupD, std::string& taxGroupE);
    int32_t CMD_51_0_1(const std::string& subtotalWithPercentDiscount, std::string& subTotal, std::string& taxGroupA,
                       std::string& taxGroupB, std::string& taxGroupC, std::string& taxGroupD, std::string& taxGroupE);
    int32_t CMD_51_0_2(const std::string& subtotalWithAbsoluteSumDiscount, std::string& subTotal,
                       std::string& taxGroupA, std::string& taxGroupB, std::string& taxGroupC, std::string& taxGroupD,
                       std::string& taxGroupE);
    int32_t CMD_53_0_0(const std::string& PaidMode, const std::string& amountIn, std::string& PaidCode,
                       std::string& amountOut);
    int32_t CMD_53_1_0(std::string& PaidCode, std::string& amountOut);
    int32_t CMD_54_0_0(const std::string& textIn);
    int32_t CMD_56_0_0(std::string& AllReceipt, std::string& fiscalReceipt);
    int32_t CMD_60_0_0();
    int32_t CMD_61_0_0(const std::string& targetDate, const std::string& targetTime);
    int32_t CMD_62_0_0(std::string& outputText);
    int32_t CMD_64_0_0(std::string& ErrorCode, std::string& lastClosureNumber, std::string& totalSumInTaxGroupA,
                       std::string& totalSumInTaxGroupB, std::string& totalSumInTaxGroupC,
                       std::string& totalSumInTaxGroupD, std::string& totalSumInTaxGroupE, std::string& specialTax,
                       std::string& fiscalRecordDate);
    int32_t CMD_65_0_0(std::string& totalSumInTaxGroupA, std::string& totalSumInTaxGroupB,
                       std::string& totalSumInTaxGroupC, std::string& totalSumInTaxGroupD,
                       std::string& totalSumInTaxGroupE, std::string& specialTax);
    int32_t CMD_68_0_0(std::string& logicalFiscalRecordsCount);
    int32_t CMD_69_0_0(const std::string& reportTypeOption, std::string& fiscalRecordNumber,
                       std::string& totalSumForTheDay, std::string& totalSumInTaxGroupA,
                       std::string& totalSumInTaxGroupB, std::string& totalSumInTaxGroupC,
                       std::string& totalSumInTaxGroupD, std::string& totalSumInTaxGroupE);
    int32_t CMD_70_0_0(const std::string& amountInOut, std::string& exitCode, std::string& sumInCashRegister,
                       std::string& totalForAllInputs, std::string& totalForOutputs);
    // The six status bytes of the answer to command 74 as decimal texts; the answer text is not
    // used. 0, or -4 after a failed exchange (the outputs then empty).
    int32_t CMD_74_0_1(std::string& S0, std::string& S1, std::string& S2, std::string& S3, std::string& S4,
                       std::string& S5);
    int32_t CMD_73_0_0(const std::string& startRecordNumber, const std::string& endRecordNumber);
    int32_t CMD_76_0_0(std::string& receiptIsOpened, std::string& countOfRegisteredSales,
                       std::string& lastFiscalReceiptAmount, std::string& lastFiscalReceiptTender);
    int32_t CMD_83_1_0(std::string& outputMultiplier, std::string& outputDecimals, std::string& outputCurrency,
                       std::string& outputEnabledTaxesArray, std::string& outputTaxA, std::string& outputTaxB,
                       std::string& outputTaxC, std::string& outputTaxD);
    int32_t CMD_90_0_0(std::string& printerName, std::string& firmwareRevision, std::string& firmwareDate,
                       std::string& firmwareTime, std::string& checkSum, std::string& softwareSwitches,
                       std::string& serialNumber, std::string& fiscalMemoryNumber);
    int32_t CMD_94_0_0(const std::string& StartDate, const std::string& EndDate);
    int32_t CMD_95_0_0(const std::string& startFiscalRecordNumber, const std::string& endFiscalRecordNumber);
    int32_t CMD_103_0_0(std::string& saleVoidIsPossible, std::string& taxGroupA, std::string& taxGroupB,
                        std::string& taxGroupC, std::string& taxGroupD, std::string& taxGroupE,
                        std::string& specialTax);
    int32_t CMD_109_0_0(const std::string& receiptCount);
    int32_t CMD_110_0_0(std::string& paidInCash, std::string& paidWithCreditCart, std::string& paidWithDebitCard,
                        std::string& paidWithCheque, std::string& paidInAdditionalPaymentType1,
                        std::string& paidInAdditionalPaymentType2, std::string& paidInAdditionalPaymentType3,
                        std::string& paidInAdditionalPaymentType4, std::string& currentFiscalRecordNumber,
                        std::string& nextFiscalReceiptNumber);
    int32_t CMD_114_2_1(const std::string& fiscalRecordNumber1, const std::string& fiscalRecordNumber2,
                        std::string& ErrorCode, std::string& outputFiscalRecordNumber, std::string& fiscalReceiptsCount,
                        std::string& netAmountInTaxGroupA, std::string& netAmountInTaxGroupB,
                        std::string& netAmountInTaxGroupC, std::string& netAmountInTaxGroupD,
                        std::string& netAmountInTaxGroupE, std::string& specialTax);

private:
    using In = std::reference_wrapper<const std::string>;
    using Out = std::reference_wrapper<std::string>;
    class Host;
    // The body of every command method: runs the table's row `name`.
    int32_t run(std::string_view name, std::initializer_list<In> inputs, std::initializer_list<Out> outputs);
};

}  // namespace korvel::kestova
