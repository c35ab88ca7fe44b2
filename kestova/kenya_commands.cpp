// The command methods of the Kenya driver: one table of rows, run by the command engine on the
// driver's CUSTOM_CMD. The methods validate nothing; they build the data field, make one exchange
// and cut the answer at "," into their outputs (command 90 also cuts its firmware field into words).
#include <exception>

#include "drivers/engine/command_table.h"
#include "drivers/engine/runner.h"
#include "drivers/engine/template_driver.h"
#include "kestova/kenya_driver.h"
#include "kestova/uErrLog.h"
#include "opos/adapter_results.h"

namespace korvel::kestova {

namespace {

using engine::Row;
using engine::Split;

// Used for both cuts: the answer in Host::split and the firmware field in CMD_90_0_0.
constexpr uint16_t kCodePage = 1252;

// Each row gives a method's signature, its command code and the template of its data field, in
// which a name in braces stands for the input of that name; "var" marks an output. For CMD_49_0_10
// the inputs "Tea", "A", "12.50" and "2.000" make "Tea", a tab and "A12.50*2.000". A row and the
// method of the same name further down have to change together, since the method repeats the row's
// name as text and its parameters by position.
const engine::CommandTable& kenya_table() {
    // Built on the first call and kept until the program ends, so the row pointer that run gets
    // from find stays valid while the command runs.
    static const engine::CommandTable table({{
        // Without outputs.
        {"CMD_42_0_0(inputText)", 42, "{inputText}"},
        {"CMD_43_0_0(itemIndex, dataValue)", 43, "{itemIndex}{dataValue}"},
        {"CMD_49_0_10(textRow1, taxGroup, itemPrice, itemQuantity)", 49, "{textRow1}\t{taxGroup}{itemPrice}*{itemQuantity}"},
        {"CMD_49_0_6(textRow2, taxGroup, itemPrice, itemQuantity)", 49, "\n{textRow2}\t{taxGroup}{itemPrice}*{itemQuantity}"},
        {"CMD_49_1_10(textRow1, taxGroup, itemPrice, itemQuantity, sellWithAbsoluteSumDiscount)", 49,
         "{textRow1}\t{taxGroup}{itemPrice}*{itemQuantity};{sellWithAbsoluteSumDiscount}"},
        {"CMD_49_1_3(taxGroup, itemPrice, itemQuantity, specialTax, sellWithAbsoluteSumDiscount)", 49,
         "\t{taxGroup}{itemPrice}*{itemQuantity}#{specialTax};{sellWithAbsoluteSumDiscount}"},
        {"CMD_49_2_10(textRow1, taxGroup, itemPrice, itemQuantity, sellWithPercentDiscount)", 49,
         "{textRow1}\t{taxGroup}{itemPrice}*{itemQuantity},{sellWithPercentDiscount}"},
        {"CMD_49_2_3(taxGroup, itemPrice, itemQuantity, specialTax, sellWithPercentDiscount)", 49,
         "\t{taxGroup}{itemPrice}*{itemQuantity}#{specialTax},{sellWithPercentDiscount}"},
        {"CMD_54_0_0(textIn)", 54, "{textIn(48)}"},
        {"CMD_60_0_0()", 60, ""},
        {"CMD_61_0_0(targetDate, targetTime)", 61, "{targetDate(8)} {targetTime(8)}"},
        {"CMD_73_0_0(startRecordNumber, endRecordNumber)", 73, "{startRecordNumber},{endRecordNumber}"},
        {"CMD_94_0_0(StartDate, EndDate)", 94, "{StartDate},{EndDate}"},
        {"CMD_95_0_0(startFiscalRecordNumber, endFiscalRecordNumber)", 95,
         "{startFiscalRecordNumber},{endFiscalRecordNumber}"},
        {"CMD_109_0_0(receiptCount)", 109, "{receiptCount}"},
        // With outputs.
        {"CMD_38_0_0(var AllReceipt)", 38, ""},
        {"CMD_39_0_0(var AllReceipt)", 39, ""},
        {"CMD_48_0_0(operatorCode, operatorPassword, tillNumber, var allReceiptNumber, var fiscalReceiptNumber)", 48,
         "{operatorCode},{operatorPassword},{tillNumber}"},
        {"CMD_51_0_0(var subTotal, var taxGroupA, var taxGroupB, var taxGroupC, var taxGroupD, var taxGroupE)", 51,
         "11"},
        {"CMD_51_0_1(subtotalWithPercentDiscount, var subTotal, var taxGroupA, var taxGroupB, var taxGroupC, "
         "var taxGroupD, var taxGroupE)",
         51, "11,{subtotalWithPercentDiscount}"},
        {"CMD_51_0_2(subtotalWithAbsoluteSumDiscount, var subTotal, var taxGroupA, var taxGroupB, var taxGroupC, "
         "var taxGroupD, var taxGroupE)",
         51, "11;{subtotalWithAbsoluteSumDiscount}"},
        {"CMD_53_0_0(PaidMode, amountIn, var PaidCode, var amountOut)", 53, "\t{PaidMode}+{amountIn}",
         {}, {.split = Split::first_character()}},
        {"CMD_53_1_0(var PaidCode, var amountOut)", 53, "\t", {}, {.split = Split::first_character()}},
        {"CMD_56_0_0(var AllReceipt, var fiscalReceipt)", 56, ""},
        {"CMD_62_0_0(var outputText)", 62, ""},
        // Pieces 6 and 7 of the answer are not used: they land in two places the method drops.
        {"CMD_64_0_0(var ErrorCode, var lastClosureNumber, var totalSumInTaxGroupA, var totalSumInTaxGroupB, "
         "var totalSumInTaxGroupC, var totalSumInTaxGroupD, var totalSumInTaxGroupE, var piece6, var piece7, "
         "var specialTax, var fiscalRecordDate)",
         64, "", {}, {.split = Split::first_character()}},
        {"CMD_65_0_0(var totalSumInTaxGroupA, var totalSumInTaxGroupB, var totalSumInTaxGroupC, "
         "var totalSumInTaxGroupD, var totalSumInTaxGroupE, var specialTax)",
         65, ""},
        {"CMD_68_0_0(var logicalFiscalRecordsCount)", 68, ""},
        {"CMD_69_0_0(reportTypeOption, var fiscalRecordNumber, var totalSumForTheDay, var totalSumInTaxGroupA, "
         "var totalSumInTaxGroupB, var totalSumInTaxGroupC, var totalSumInTaxGroupD, var totalSumInTaxGroupE)",
         69, "{reportTypeOption}"},
        {"CMD_70_0_0(amountInOut, var exitCode, var sumInCashRegister, var totalForAllInputs, var totalForOutputs)",
         70, "{amountInOut}"},
        {"CMD_76_0_0(var receiptIsOpened, var countOfRegisteredSales, var lastFiscalReceiptAmount, "
         "var lastFiscalReceiptTender)",
         76, "T"},
        {"CMD_83_1_0(var outputMultiplier, var outputDecimals, var outputCurrency, var outputEnabledTaxesArray, "
         "var outputTaxA, var outputTaxB, var outputTaxC, var outputTaxD)",
         83, ""},
        // The firmware field is "revision date time"; CMD_90_0_0 cuts it into its words, so that a
        // blank in the printer's name moves no later field.
        {"CMD_90_0_0(var printerName, var firmware, var checkSum, var softwareSwitches, var serialNumber, "
         "var fiscalMemoryNumber)",
         90, "1"},
        {"CMD_103_0_0(var saleVoidIsPossible, var taxGroupA, var taxGroupB, var taxGroupC, var taxGroupD, "
         "var taxGroupE, var specialTax)",
         103, ""},
        {"CMD_110_0_0(var paidInCash, var paidWithCreditCart, var paidWithDebitCard, var paidWithCheque, "
         "var paidInAdditionalPaymentType1, var paidInAdditionalPaymentType2, var paidInAdditionalPaymentType3, "
         "var paidInAdditionalPaymentType4, var currentFiscalRecordNumber, var nextFiscalReceiptNumber)",
         110, ""},
        {"CMD_114_2_1(fiscalRecordNumber1, fiscalRecordNumber2, var ErrorCode, var outputFiscalRecordNumber, "
         "var fiscalReceiptsCount, var netAmountInTaxGroupA, var netAmountInTaxGroupB, var netAmountInTaxGroupC, "
         "var netAmountInTaxGroupD, var netAmountInTaxGroupE, var specialTax)",
         114, "{fiscalRecordNumber1},2,{fiscalRecordNumber2}"},
    }});
    return table;
}

const std::string kClassName = "TFP_KENYA";

}  // namespace

// Connects the command engine to one driver: the engine asks it for the settings and calls back
// for the exchange, the cutting of the answer and the log. run creates one on its stack for each
// command, so it holds no state beyond the reference to the driver.
class KenyaDriver::Host final : public engine::CommandHost {
public:
    explicit Host(KenyaDriver& driver) : driver_(driver) {}

    // These take no command as argument, so a change here affects every row of the table at once.
    // Only CMD_74_0_1, which bypasses the engine, is untouched by it.
    engine::Switches switches() const override {
        return {.WITH_INPCHECK = false, .WITH_OUTPCHECK = false, .ALWAYS_GET_OUTPUT = true, .AUTOCUT_ON = true};
    }
    size_t max_data_field() const override { return kMaxDataField; }
    // The outcome goes into the driver's tmpBoRes as well as back to the engine. CMD_74_0_1 sets
    // the same member, so after either path it tells how the latest exchange went.
    bool exchange(int code, std::string& data, std::string& answer) override {
        driver_.tmpBoRes = driver_.CUSTOM_CMD(code, data, answer);
        return driver_.tmpBoRes;
    }
    // The separators come from the engine, which is how a row's split option can differ without a
    // change here. With "," as the separator, "12,7" followed by zero bytes is cut as "12,7" into
    // "12" and "7". When there is no zero byte, find gives npos and substr keeps the whole answer.
    std::vector<std::string> split(const std::string& answer, const std::vector<std::string>& separators) override {
        // The answer is text up to its first zero byte: an answer without data has no pieces.
        return engine::split_in_code_page(answer.substr(0, answer.find('\0')), separators, kCodePage);
    }
    int32_t timeout_error(const engine::Command&) const override { return 0; }
    // The family sets no error code or text of its own.
    void set_result(int32_t) override {}
    // LogFolder is reached without driver_, so it is not a field of the one driver that this host
    // serves.
    void log(const std::string& text) override { WriteLogLineEx(LogFolder, text); }
    // Returns a reference, which stays good after the host is gone because the string has
    // namespace scope.
    const std::string& class_name() const override { return kClassName; }

private:
    KenyaDriver& driver_;
};

// The common path of all command methods but CMD_74_0_1: find the row, wrap this driver in a Host
// and let the engine do the rest. Inputs and outputs arrive without names, so their order must be
// that of the row's signature, inputs first and then the "var" parameters. Two swapped strings
// would still compile and would end up in each other's place.
int32_t KenyaDriver::run(std::string_view name, std::initializer_list<In> inputs, std::initializer_list<Out> outputs) {
    // The name is looked up without the parameter list: "CMD_42_0_0" finds the row that begins
    // "CMD_42_0_0(inputText)".
    const engine::Command* command = kenya_table().find(name);
    // An unknown name ends here, before any exchange and with the outputs as the caller left them.
    if (!command) return -1;
    Host host(*this);
    // The spans only view the arrays behind the initializer lists. Those live until the calling
    // method's return statement is complete, which covers the whole engine run.
    return engine::run_command(*command, std::span<const In>(inputs.begin(), inputs.size()),
                               std::span<const Out>(outputs.begin(), outputs.size()), host);
}

// Has no row in the table because its outputs are not pieces of the answer: the six strings are
// filled from the driver's status bytes after the exchange, and the answer text itself is not
// used. It therefore repeats by hand what run and Host do for the others: store tmpBoRes, choose a
// result code and log an error.
int32_t KenyaDriver::CMD_74_0_1(std::string& S0, std::string& S1, std::string& S2, std::string& S3, std::string& S4,
                                std::string& S5) {
    std::string* const outputs[] = {&S0, &S1, &S2, &S3, &S4, &S5};
    // Tells how far the method got, so each exit can simply return it: -1 until the outputs are
    // cleared, kExchangeFailed until all six texts are written, then 0.
    int32_t code = -1;
    try {
        // Cleared before the exchange, so that a failed one leaves six empty strings and not
        // values from an earlier call.
        for (std::string* s : outputs) s->clear();
        code = opos::kExchangeFailed;
        std::string answer;
        tmpBoRes = CUSTOM_CMD(74, "", answer);
        if (!tmpBoRes) return code;
        // Writes each byte as a decimal number, not as a character: a byte of 32 becomes "32".
        // Callers have to parse the text before they can test single bits.
        for (int n = 0; n < 6; ++n) *outputs[n] = std::to_string(status_byte(n));
        code = 0;
    } catch (const std::exception& e) {
        // A std::exception is logged and not passed on; code still holds the stage reached. If it
        // came while the bytes were being written, the outputs before that point are already
        // filled.
        WriteLogLineEx(LogFolder, kClassName + ".CMD_74_0_1: " + e.what());
    }
    return code;
}

// The row's data field is empty, so the command code alone tells the printer what is wanted. The
// same holds for the other methods whose row has "" as its template.
int32_t KenyaDriver::CMD_38_0_0(std::string& AllReceipt) { return run("CMD_38_0_0", {}, {AllReceipt}); }
int32_t KenyaDriver::CMD_39_0_0(std::string& AllReceipt) { return run("CMD_39_0_0", {}, {AllReceipt}); }
int32_t KenyaDriver::CMD_42_0_0(const std::string& inputText) { return run("CMD_42_0_0", {inputText}, {}); }
int32_t KenyaDriver::CMD_43_0_0(const std::string& itemIndex, const std::string& dataValue) {
    return run("CMD_43_0_0", {itemIndex, dataValue}, {});
}
// The row puts in the commas: "1", "p" and "2" are sent as "1,p,2". The inputs come without
// separators of their own.
int32_t KenyaDriver::CMD_48_0_0(const std::string& operatorCode, const std::string& operatorPassword,
                                const std::string& tillNumber, std::string& allReceiptNumber,
                                std::string& fiscalReceiptNumber) {
    return run("CMD_48_0_0", {operatorCode, operatorPassword, tillNumber}, {allReceiptNumber, fiscalReceiptNumber});
}
// The tab ends the text and "*" parts price from quantity, while tax group and price follow each
// other with nothing between. All the CMD_49 methods share this core and differ in what stands
// before and after it.
int32_t KenyaDriver::CMD_49_0_10(const std::string& textRow1, const std::string& taxGroup,
                                 const std::string& itemPrice, const std::string& itemQuantity) {
    return run("CMD_49_0_10", {textRow1, taxGroup, itemPrice, itemQuantity}, {});
}
// Sends the same data as CMD_49_0_10 with a line feed in front. That one character is all that
// sets textRow2 apart from textRow1, as both go out under code 49.
int32_t KenyaDriver::CMD_49_0_6(const std::string& textRow2, const std::string& taxGroup, const std::string& itemPrice,
                                const std::string& itemQuantity) {
    return run("CMD_49_0_6", {textRow2, taxGroup, itemPrice, itemQuantity}, {});
}
// Adds ";" and the sum to the data of CMD_49_0_10: with "-1.00" the field ends in "*2.000;-1.00".
int32_t KenyaDriver::CMD_49_1_10(const std::string& textRow1, const std::string& taxGroup,
                                 const std::string& itemPrice, const std::string& itemQuantity,
                                 const std::string& sellWithAbsoluteSumDiscount) {
    return run("CMD_49_1_10", {textRow1, taxGroup, itemPrice, itemQuantity, sellWithAbsoluteSumDiscount}, {});
}
// Sends no text: the field starts with the tab. "#" and specialTax stand between the quantity and
// the ";" of the discount, as in "A12.50*2.000#1.00;-1.00" after the tab.
int32_t KenyaDriver::CMD_49_1_3(const std::string& taxGroup, const std::string& itemPrice,
                                const std::string& itemQuantity, const std::string& specialTax,
                                const std::string& sellWithAbsoluteSumDiscount) {
    return run("CMD_49_1_3", {taxGroup, itemPrice, itemQuantity, specialTax, sellWithAbsoluteSumDiscount}, {});
}
// Differs from CMD_49_1_10 only in the separator, "," in place of ";". The same "-10.00" is thus a
// percentage here and a sum there, and nothing in the value itself shows which is meant.
int32_t KenyaDriver::CMD_49_2_10(const std::string& textRow1, const std::string& taxGroup,
                                 const std::string& itemPrice, const std::string& itemQuantity,
                                 const std::string& sellWithPercentDiscount) {
    return run("CMD_49_2_10", {textRow1, taxGroup, itemPrice, itemQuantity, sellWithPercentDiscount}, {});
}
// The percentage counterpart of CMD_49_1_3, again with "," where that one has ";".
int32_t KenyaDriver::CMD_49_2_3(const std::string& taxGroup, const std::string& itemPrice,
                                const std::string& itemQuantity, const std::string& specialTax,
                                const std::string& sellWithPercentDiscount) {
    return run("CMD_49_2_3", {taxGroup, itemPrice, itemQuantity, specialTax, sellWithPercentDiscount}, {});
}
// The data field is the constant "11". The two variants below send the same "11" with a discount
// behind it and return the same six outputs.
int32_t KenyaDriver::CMD_51_0_0(std::string& subTotal, std::string& taxGroupA, std::string& taxGroupB,
                                std::string& taxGroupC, std::string& taxGroupD, std::string& taxGroupE) {
    return run("CMD_51_0_0", {}, {subTotal, taxGroupA, taxGroupB, taxGroupC, taxGroupD, taxGroupE});
}
// A percentage follows after a comma: "-5.00" is sent as "11,-5.00".
int32_t KenyaDriver::CMD_51_0_1(const std::string& subtotalWithPercentDiscount, std::string& subTotal,
                                std::string& taxGroupA, std::string& taxGroupB, std::string& taxGroupC,
                                std::string& taxGroupD, std::string& taxGroupE) {
    return run("CMD_51_0_1", {subtotalWithPercentDiscount},
               {subTotal, taxGroupA, taxGroupB, taxGroupC, taxGroupD, taxGroupE});
}
// A sum follows after a semicolon: "-5.00" is sent as "11;-5.00".
int32_t KenyaDriver::CMD_51_0_2(const std::string& subtotalWithAbsoluteSumDiscount, std::string& subTotal,
                                std::string& taxGroupA, std::string& taxGroupB, std::string& taxGroupC,
                                std::string& taxGroupD, std::string& taxGroupE) {
    return run("CMD_51_0_2", {subtotalWithAbsoluteSumDiscount},
               {subTotal, taxGroupA, taxGroupB, taxGroupC, taxGroupD, taxGroupE});
}
// The row supplies the "+": "P" and "20.00" become a tab and "P+20.00". An amount that brings its
// own sign would go out with two. This row, CMD_53_1_0 and CMD_64_0_0 ask for the first_character
// split where the others take the default, so how their answers are cut is changed in the row and
// not in the method.
int32_t KenyaDriver::CMD_53_0_0(const std::string& PaidMode, const std::string& amountIn, std::string& PaidCode,
                                std::string& amountOut) {
    return run("CMD_53_0_0", {PaidMode, amountIn}, {PaidCode, amountOut});
}
// Sends a lone tab, naming neither a mode nor an amount; the answer is cut as in CMD_53_0_0.
int32_t KenyaDriver::CMD_53_1_0(std::string& PaidCode, std::string& amountOut) {
    return run("CMD_53_1_0", {}, {PaidCode, amountOut});
}
// Hands textIn over uncut; the 48 in the row's placeholder is left to the engine.
int32_t KenyaDriver::CMD_54_0_0(const std::string& textIn) { return run("CMD_54_0_0", {textIn}, {}); }
int32_t KenyaDriver::CMD_56_0_0(std::string& AllReceipt, std::string& fiscalReceipt) {
    return run("CMD_56_0_0", {}, {AllReceipt, fiscalReceipt});
}
int32_t KenyaDriver::CMD_60_0_0() { return run("CMD_60_0_0", {}, {}); }
// The row joins the two with one blank. The 8 in each placeholder belongs to the row, so the texts
// are passed on here in whatever form they came.
int32_t KenyaDriver::CMD_61_0_0(const std::string& targetDate, const std::string& targetTime) {
    return run("CMD_61_0_0", {targetDate, targetTime}, {});
}
int32_t KenyaDriver::CMD_62_0_0(std::string& outputText) { return run("CMD_62_0_0", {}, {outputText}); }
// Gives the caller nine outputs, although the row has eleven.
int32_t KenyaDriver::CMD_64_0_0(std::string& ErrorCode, std::string& lastClosureNumber,
                                std::string& totalSumInTaxGroupA, std::string& totalSumInTaxGroupB,
                                std::string& totalSumInTaxGroupC, std::string& totalSumInTaxGroupD,
                                std::string& totalSumInTaxGroupE, std::string& specialTax,
                                std::string& fiscalRecordDate) {
    // Hold the places between totalSumInTaxGroupE and specialTax, and are dropped on return.
    // Without them specialTax and fiscalRecordDate would each be bound two places too early.
    std::string piece6, piece7;
    return run("CMD_64_0_0", {},
               {ErrorCode, lastClosureNumber, totalSumInTaxGroupA, totalSumInTaxGroupB, totalSumInTaxGroupC,
                totalSumInTaxGroupD, totalSumInTaxGroupE, piece6, piece7, specialTax, fiscalRecordDate});
}
// Unlike CMD_64_0_0 it has no ErrorCode in front of the totals, and its row takes the default
// split.
int32_t KenyaDriver::CMD_65_0_0(std::string& totalSumInTaxGroupA, std::string& totalSumInTaxGroupB,
                                std::string& totalSumInTaxGroupC, std::string& totalSumInTaxGroupD,
                                std::string& totalSumInTaxGroupE, std::string& specialTax) {
    return run("CMD_65_0_0", {},
               {totalSumInTaxGroupA, totalSumInTaxGroupB, totalSumInTaxGroupC, totalSumInTaxGroupD,
                totalSumInTaxGroupE, specialTax});
}
int32_t KenyaDriver::CMD_68_0_0(std::string& logicalFiscalRecordsCount) {
    return run("CMD_68_0_0", {}, {logicalFiscalRecordsCount});
}
// reportTypeOption is the whole data field, so what is sent depends on the caller's text alone.
int32_t KenyaDriver::CMD_69_0_0(const std::string& reportTypeOption, std::string& fiscalRecordNumber,
                                std::string& totalSumForTheDay, std::string& totalSumInTaxGroupA,
                                std::string& totalSumInTaxGroupB, std::string& totalSumInTaxGroupC,
                                std::string& totalSumInTaxGroupD, std::string& totalSumInTaxGroupE) {
    return run("CMD_69_0_0", {reportTypeOption},
               {fiscalRecordNumber, totalSumForTheDay, totalSumInTaxGroupA, totalSumInTaxGroupB, totalSumInTaxGroupC,
                totalSumInTaxGroupD, totalSumInTaxGroupE});
}
// Here the row adds no sign, unlike CMD_53_0_0: "-50.00" is sent as "-50.00", so the direction has
// to come with the amount.
int32_t KenyaDriver::CMD_70_0_0(const std::string& amountInOut, std::string& exitCode, std::string& sumInCashRegister,
                                std::string& totalForAllInputs, std::string& totalForOutputs) {
    return run("CMD_70_0_0", {amountInOut}, {exitCode, sumInCashRegister, totalForAllInputs, totalForOutputs});
}
// "1" and "25" are sent as "1,25". The two are not compared here, so their order is the caller's
// concern.
int32_t KenyaDriver::CMD_73_0_0(const std::string& startRecordNumber, const std::string& endRecordNumber) {
    return run("CMD_73_0_0", {startRecordNumber, endRecordNumber}, {});
}
// Takes no input, yet its data field is not empty: the row always sends "T".
int32_t KenyaDriver::CMD_76_0_0(std::string& receiptIsOpened, std::string& countOfRegisteredSales,
                                std::string& lastFiscalReceiptAmount, std::string& lastFiscalReceiptTender) {
    return run("CMD_76_0_0", {},
               {receiptIsOpened, countOfRegisteredSales, lastFiscalReceiptAmount, lastFiscalReceiptTender});
}
int32_t KenyaDriver::CMD_83_1_0(std::string& outputMultiplier, std::string& outputDecimals, std::string& outputCurrency,
                                std::string& outputEnabledTaxesArray, std::string& outputTaxA, std::string& outputTaxB,
                                std::string& outputTaxC, std::string& outputTaxD) {
    return run("CMD_83_1_0", {},
               {outputMultiplier, outputDecimals, outputCurrency, outputEnabledTaxesArray, outputTaxA, outputTaxB,
                outputTaxC, outputTaxD});
}
// Returns eight outputs from a row with six: the firmware field is one piece of the answer and is
// cut here into three.
int32_t KenyaDriver::CMD_90_0_0(std::string& printerName, std::string& firmwareRevision, std::string& firmwareDate,
                                std::string& firmwareTime, std::string& checkSum, std::string& softwareSwitches,
                                std::string& serialNumber, std::string& fiscalMemoryNumber) {
    // Stays empty when the run brings no firmware field, for example when it ends before the
    // answer is cut.
    std::string firmware;
    const int32_t result =
        run("CMD_90_0_0", {}, {printerName, firmware, checkSum, softwareSwitches, serialNumber, fiscalMemoryNumber});
    // Done whatever the result is, so the three firmware outputs are always overwritten. "R1 D1
    // T1" gives "R1", "D1" and "T1".
    const std::vector<std::string> words = engine::split_in_code_page(firmware, {" "}, kCodePage);
    std::string* const parts[] = {&firmwareRevision, &firmwareDate, &firmwareTime};
    // A missing word empties its output: "R1 D1" leaves firmwareTime empty. Words after the third
    // are ignored.
    for (size_t i = 0; i < std::size(parts); ++i) *parts[i] = i < words.size() ? words[i] : std::string();
    return result;
}
int32_t KenyaDriver::CMD_94_0_0(const std::string& StartDate, const std::string& EndDate) {
    return run("CMD_94_0_0", {StartDate, EndDate}, {});
}
// Builds its field as CMD_73_0_0 does, but goes out under code 95, so the two are not
// interchangeable.
int32_t KenyaDriver::CMD_95_0_0(const std::string& startFiscalRecordNumber, const std::string& endFiscalRecordNumber) {
    return run("CMD_95_0_0", {startFiscalRecordNumber, endFiscalRecordNumber}, {});
}
int32_t KenyaDriver::CMD_103_0_0(std::string& saleVoidIsPossible, std::string& taxGroupA, std::string& taxGroupB,
                                 std::string& taxGroupC, std::string& taxGroupD, std::string& taxGroupE,
                                 std::string& specialTax) {
    return run("CMD_103_0_0", {},
               {saleVoidIsPossible, taxGroupA, taxGroupB, taxGroupC, taxGroupD, taxGroupE, specialTax});
}
int32_t KenyaDriver::CMD_109_0_0(const std::string& receiptCount) { return run("CMD_109_0_0", {receiptCount}, {}); }
// Ten strings in a row are easy to misplace: the first eight are the payment totals, the last two
// are record and receipt numbers.
int32_t KenyaDriver::CMD_110_0_0(std::string& paidInCash, std::string& paidWithCreditCart,
                                 std::string& paidWithDebitCard, std::string& paidWithCheque,
                                 std::string& paidInAdditionalPaymentType1, std::string& paidInAdditionalPaymentType2,
                                 std::string& paidInAdditionalPaymentType3, std::string& paidInAdditionalPaymentType4,
                                 std::string& currentFiscalRecordNumber, std::string& nextFiscalReceiptNumber) {
    return run("CMD_110_0_0", {},
               {paidInCash, paidWithCreditCart, paidWithDebitCard, paidWithCheque, paidInAdditionalPaymentType1,
                paidInAdditionalPaymentType2, paidInAdditionalPaymentType3, paidInAdditionalPaymentType4,
                currentFiscalRecordNumber, nextFiscalReceiptNumber});
}
// The constant 2 stands between the two record numbers: "5" and "9" are sent as "5,2,9". ErrorCode
// is the first output as in CMD_64_0_0, but this row keeps the default split.
int32_t KenyaDriver::CMD_114_2_1(const std::string& fiscalRecordNumber1, const std::string& fiscalRecordNumber2,
                                 std::string& ErrorCode, std::string& outputFiscalRecordNumber,
                                 std::string& fiscalReceiptsCount, std::string& netAmountInTaxGroupA,
                                 std::string& netAmountInTaxGroupB, std::string& netAmountInTaxGroupC,
                                 std::string& netAmountInTaxGroupD, std::string& netAmountInTaxGroupE,
                                 std::string& specialTax) {
    return run("CMD_114_2_1", {fiscalRecordNumber1, fiscalRecordNumber2},
               {ErrorCode, outputFiscalRecordNumber, fiscalReceiptsCount, netAmountInTaxGroupA, netAmountInTaxGroupB,
                netAmountInTaxGroupC, netAmountInTaxGroupD, netAmountInTaxGroupE, specialTax});
}

}  // namespace korvel::kestova
