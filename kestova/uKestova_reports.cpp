// The reports, the printer's settings, the operator and till, the health check, the raw
// commands, and the methods this object does not offer.
#include <limits>
#include <stdexcept>

#include "kestova/kenya_driver.h"
#include "kestova/printer_text.h"
#include "kestova/uErrLog.h"
#include "kestova/uKestova.h"
#include "opos/adapter_results.h"
#include "opos/pos_id_rule.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"

namespace korvel::kestova {

namespace {

using namespace opos::result_codes;

constexpr int32_t kReportByNumber = 1;
constexpr int32_t kReportByDate = 2;
constexpr int32_t kReportByZNumber = 3;

// A number text as the OPOS application passes it; a text that is no integer raises.
int32_t integer_of(const std::u16string& text) {
    const std::optional<int32_t> value = rtl::str_to_int(rtl::utf16_to_utf8(text));
    // Bad text raises an exception instead of giving a result code. PrintReport and SetPOSID don't
    // catch it, so it passes through them to their caller.
    if (!value) throw std::invalid_argument("'" + rtl::utf16_to_utf8(text) + "' is not a valid integer value");
    return *value;
}

// Tells whether a number sits at either end of the 32-bit range, such as 2147483647. PrintReport
// refuses such a number as a report limit.
bool is_bound(int32_t v) {
    return v == std::numeric_limits<int32_t>::min() || v == std::numeric_limits<int32_t>::max();
}

}  // namespace

// An X report changes neither the state nor the day flag, so it is sent without book and without a
// call key.
int32_t TKENOmbrelSO::PrintXReport() {
    if (auto refusal = enterFor("PrintXReport", {FPTR_PS_MONITOR})) return *refusal;
    return finish(FP->xReport());
}

int32_t TKENOmbrelSO::PrintZReport() {
    if (auto refusal = enterFor("PrintZReport", {FPTR_PS_MONITOR}, "PrintZReport")) return *refusal;
    // The journal on the printer may be the only copy: without a complete download and an erase
    // the printer accepted, no Z report. The cashier and the application are told why; the log
    // has it from the download.
    if (FP->itIsInternalZRep() && !FP->getAndEraseJournal()) {
        const std::string& why = FP->journalFailure();
        // The result properties are set by hand here. SetResultCodes may find the printer offline
        // and would then overwrite ErrorString with another text, losing the journal's reason.
        ErrorString = rtl::utf8_to_utf16(why);
        ResultCode = OPOS_E_FAILURE;
        ResultCodeExtended = 0;
        return OPOS_E_FAILURE;
    }
    const int32_t result =
        book(opos::Effect::DailyClosure, "PrintZReport", "PrintZReport", [&] { return FP->zReport(); });
    if (result != 0) return finish(result);
    // This follows a closure the printer has confirmed. It hands over the hooks of followHooks,
    // whose close_day clears DayOpened and the stored mark. SetDate, SetHeaderLine, SetTrailerLine
    // and SetPOSID are refused while that flag is set.
    FollowCounted(opos::Effect::DailyClosure);
    return finish(0);
}

int32_t TKENOmbrelSO::PrintReport(int32_t ReportType, const std::u16string& StartNum, const std::u16string& EndNum) {
    if (auto refusal = enterFor("PrintReport", {FPTR_PS_MONITOR})) return *refusal;
    // Dates go to the printer as text. This test must stay above the integer_of calls, which would
    // throw on a text that is a date and not a number.
    if (ReportType == kReportByDate) return finish(FP->printFMReportDate(StartNum, EndNum));
    if (ReportType != kReportByNumber && ReportType != kReportByZNumber) return Refuse(OPOS_E_ILLEGAL);
    const int32_t start = integer_of(StartNum);
    int32_t end = integer_of(EndNum);
    // Zero is no valid start, and the ends of the 32-bit range are refused for both limits.
    if (is_bound(start) || is_bound(end) || start == 0) return Refuse(OPOS_E_ILLEGAL);
    if (end == 0) {
        // An end of exactly "0" asks for a single report: start 5 with end "0" becomes 5 to 5.
        // Another text that parses to zero is refused.
        if (EndNum != u"0") return Refuse(OPOS_E_ILLEGAL);
        end = start;
    }
    // A backward range such as 8 to 5 is refused here. The test comes after the zero case, as an
    // end still at 0 would be below a positive start.
    if (end < start) return Refuse(OPOS_E_ILLEGAL);
    return finish(ReportType == kReportByNumber ? FP->printFMReportNumber(start, end) : FP->printZrepNumber(start, end));
}

// No printer state is demanded, so a reset can get out of a receipt that is stuck in some phase.
int32_t TKENOmbrelSO::ResetPrinter() {
    if (auto refusal = enter({}, "ResetPrinter")) return *refusal;
    const int32_t result = FP->resetFiscPrinter();
    // A refusal and a missing answer need different handling. After a refusal the printer has
    // answered and the error is passed on; after a missing answer it is unknown whether the
    // receipt was cancelled, so the case is kept for settling at a later call.
    if (result != 0 && FP->answerLost()) {
        // Nothing that books follows an unanswered step: the receipt stays open on the printer.
        lost_.keep_unsettled(opos::Effect::CancelFiscal, "ResetPrinter");
        const std::string reason = opos::reset_unanswered_reason(rtl::utf16_to_utf8(DeviceName));
        report_line(reason);
        ErrorString = rtl::utf8_to_utf16(reason);
        return LostAnswer();
    }
    if (result != 0) return finish(result);
    // The reset doesn't go through book, so the cancellation it causes is reported to lost_ here.
    lost_.carried_out(opos::Effect::CancelFiscal);
    PrinterState = FPTR_PS_MONITOR;
    headerPrinted = false;
    return finish(0);
}

int32_t TKENOmbrelSO::SetDate(const std::u16string& Date) {
    if (auto refusal = enterFor("SetDate", {FPTR_PS_MONITOR})) return *refusal;
    // The clock can be set between days only: DayOpened becomes true with the first receipt and
    // must be cleared by a daily closure first.
    if (DayOpened) return Refuse(OPOS_E_ILLEGAL);
    return finish(FP->setDateAndTime(Date));
}

int32_t TKENOmbrelSO::SetHeaderLine(int32_t LineNumber, const std::u16string& lineText, bool) {
    if (auto refusal = enterFor("SetHeaderLine", {FPTR_PS_MONITOR})) return *refusal;
    if (DayOpened || LineNumber < 1 || LineNumber > NumHeaderLines) return Refuse(OPOS_E_ILLEGAL);
    return finish(FP->setHeaderLine(LineNumber - 1, lineText));
}

int32_t TKENOmbrelSO::SetTrailerLine(int32_t LineNumber, const std::u16string& myText, bool) {
    if (auto refusal = enterFor("SetTrailerLine", {FPTR_PS_MONITOR})) return *refusal;
    // The lower limit also protects the header: both kinds of line go through setHeaderLine, and a
    // LineNumber of 0 would give 5, which is the last header line.
    if (DayOpened || LineNumber < 1 || LineNumber > NumTrailerLines) return Refuse(OPOS_E_ILLEGAL);
    // The trailer lines are the printer's text lines 6 and 7, after the header lines 0 to 5.
    return finish(FP->setHeaderLine(LineNumber + 5, myText));
}

int32_t TKENOmbrelSO::SetPOSID(const std::u16string& POSID, const std::u16string& CashierID) {
    if (auto refusal = enter()) return *refusal;
    // An open day is refused before either number is touched, so the operator and till in use stay
    // as they are.
    if (auto open = opos::pos_id::day_open(DayOpened)) return refuse(*open);
    // If the cashier or the till number breaks its rule, both numbers go to 0. Otherwise a new
    // cashier could stay paired with a till from an earlier call.
    const auto refuse_both = [this](const std::string& reason) {
        lOperatorNumber = 0;
        lOpPlace = 0;
        return refuse(reason);
    };
    lOperatorNumber = integer_of(CashierID);
    if (auto refusal = opos::pos_id::cashier(lOperatorNumber)) return refuse_both(*refusal);
    lOpPlace = integer_of(POSID);
    if (auto refusal = opos::pos_id::till(lOpPlace)) return refuse_both(*refusal);
    // The password lands in strOpPwd, which OpenFiscalReceipt sends along with the operator and
    // till numbers.
    if (!ReadOperatorPassword(lOperatorNumber, strOpPwd)) return refuse(opos::pos_id::no_password(lOperatorNumber));
    // Stored after the checks have passed, since ReadOperatorSettings reads these values back as
    // the last ones used.
    WriteLastOperator(lOperatorNumber, lOpPlace);
    return SetResultCodes(OPOS_SUCCESS, 0, 0);
}

int32_t TKENOmbrelSO::CheckHealth(int32_t Level) {
    int32_t Resilt = 0;
    if (!CheckDeviceState(Resilt)) return Resilt;
    CheckHealthText.clear();
    if (Level == 3) {
        CheckHealthText = u"This level not supported.";
        return Refuse(OPOS_E_ILLEGAL);
    }
    // Other unknown levels succeed without asking the printer and leave CheckHealthText empty;
    // level 3 alone gets a refusal with a text.
    if (Level != 1 && Level != 2) return SetResultCodes(OPOS_SUCCESS, 0, 0);
    const int32_t health = FP->checkHealth(Level);
    switch (health) {
    case 0: CheckHealthText = u"Connection - ok"; break;
    case opos::kExchangeFailed: CheckHealthText = u"Missing connection. Please check the link with this fiscal device!"; break;
    case opos::kExchangeFailedWithOutputs: CheckHealthText = u"Execution of the last command failed. Please check the printer condition!"; break;
    default: CheckHealthText = u"Unknown error. Please check the printer condition!"; break;
    }
    // The printer's code is not passed on: each failure gives the same extended code, and the
    // difference shows in CheckHealthText.
    return health != 0 ? SetResultCodes(OPOS_E_EXTENDED, 0, OPOS_EFPTR_TECHNICAL_ASSISTANCE)
                       : SetResultCodes(OPOS_SUCCESS, 0, 0);
}

// The unnamed number argument is neither read nor changed. The text argument serves both ways, as
// the command's data on entry and as the answer or "Error" on return.
int32_t TKENOmbrelSO::DirectIO(int32_t Command, int32_t&, std::u16string& pString) {
    int32_t Result = 0;
    if (!CheckDeviceState(Result)) return Result;
    // A data field that no frame can carry is refused before anything is sent.
    if (to_printer(pString).size() > kMaxDataField) {
        pString = u"Error";
        return Refuse(OPOS_E_ILLEGAL);
    }
    // The answer needs its own variable because pString is still the input of the same call.
    std::u16string output;
    const int32_t result = FP->customCMD(Command, pString, output);
    lost_.forget();  // a raw command may have booked what the kept receipt does not show
    pString = result == 0 ? output : u"Error";
    return finish(result);
}

int32_t TKENOmbrelSO::EndFiscalDocument() {
    int32_t Result = 0;
    if (!CheckDeviceState(Result)) return Result;
    PrinterState = FPTR_PS_MONITOR;
    ResultCode = OPOS_SUCCESS;
    ResultCodeExtended = 0;
    ErrorLevel = 1;
    ErrorState = 0;
    JrnEmpty = JrnNearEnd = RecEmpty = RecNearEnd = SlpEmpty = SlpNearEnd = false;
    return Refuse(OPOS_E_ILLEGAL);
}

// The guard runs first, so a device that isn't ready answers with that reason, and the illegal
// code is left for one that is usable but lacks the function.
int32_t TKENOmbrelSO::notSupported() {
    if (auto refusal = enter()) return *refusal;
    return Refuse(OPOS_E_ILLEGAL);
}

// As notSupported, but a wrong printer state is reported before the illegal code.
int32_t TKENOmbrelSO::illegalIn(int32_t printerState) {
    if (auto refusal = enter({printerState})) return *refusal;
    return Refuse(OPOS_E_ILLEGAL);
}

}  // namespace korvel::kestova
