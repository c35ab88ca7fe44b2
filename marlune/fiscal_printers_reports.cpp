// Reports, printer settings (date, header and trailer, operator and till), reset, and the
// methods that only check.
#include <limits>

#include "marlune/adapters/number_text.h"
#include "marlune/adapters/service_log.h"
#include "marlune/capabilities.h"
#include "marlune/fiscal_printers.h"
#include "opos/pos_id_rule.h"
#include "platform/opos/property_indexes.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"

namespace korvel::marlune {

using namespace opos::result_codes;
using namespace opos::property_indexes;

namespace {

// Prints reports, changes printer settings and resets the printer. The reports need the monitor
// state; the date, the header and trailer lines and the operator need a closed day, which
// PrintZReport brings about. SetPOSID keeps the operator and till numbers that openReceipt later
// sends to the printer. The helpers at the end answer for methods that have nothing to carry out,
// choosing the result from the capability and the printer state.
constexpr int32_t kReportByRecords = 1;
constexpr int32_t kReportByDates = 2;
constexpr int32_t kReportByZNumbers = 3;
constexpr int32_t kFirstTrailerLine = 6;  // printer line index of trailer line 1

// Relies on read_decimal stopping at the ends of the range, so 2147483647 itself counts as too
// large as well.
bool saturated(int32_t v) {
    return v == std::numeric_limits<int32_t>::min() || v == std::numeric_limits<int32_t>::max();
}

}  // namespace

int32_t CFiscalPrinters::PrintDuplicateReceipt() {
    if (auto refused = enterFor("PrintDuplicateReceipt", {FPTR_PS_MONITOR})) return *refused;
    if (!capable(PIDXFptr_CapDuplicateReceipt) || !DuplicateReceipt) return illegal();
    const int32_t r = adapter->printDuplicate();
    // One setting of the flag gives one copy: after a success the application has to set it again,
    // while a failed print leaves it set for another try.
    if (r == 0) DuplicateReceipt = false;
    return finish(r);
}

int32_t CFiscalPrinters::PrintXReport() {
    if (auto refused = enterFor("PrintXReport", {FPTR_PS_MONITOR})) return *refused;
    return finish(adapter->xReport());
}

int32_t CFiscalPrinters::PrintZReport() {
    if (auto refused = enterFor("PrintZReport", {FPTR_PS_MONITOR}, "PrintZReport")) return *refused;
    const int32_t r =
        book(opos::Effect::DailyClosure, "PrintZReport", "PrintZReport", [&] { return adapter->zReport(); });
    // A closure that was answered normally has to close the day here too: followCounted passes on
    // the close_day hook, which clears DayOpened and its written copy.
    if (r == 0) followCounted(opos::Effect::DailyClosure);
    return finish(r);
}

int32_t CFiscalPrinters::PrintReport(int32_t ReportType, std::u16string_view StartNum, std::u16string_view EndNum) {
    if (auto refused = enterFor("PrintReport", {FPTR_PS_MONITOR})) return *refused;
    // Dates go on as text, before anything is read as a number.
    if (ReportType == kReportByDates) return finish(adapter->printFMReportDate(StartNum, EndNum));
    if (ReportType != kReportByRecords && ReportType != kReportByZNumbers) return illegal();
    const int32_t start = read_decimal(StartNum);
    int32_t end = read_decimal(EndNum);
    const std::string range = "PrintReport: StartNum \"" + rtl::utf16_to_utf8(StartNum) + "\" and EndNum \"" +
                              rtl::utf16_to_utf8(EndNum) + "\"";
    if (saturated(start) || saturated(end)) return refuse(range + ": a number beyond the 32-bit range");
    if (start == 0) return refuse(range + ": the numbers start at 1");
    // With StartNum 3 and EndNum 0 the range is refused and the hint about EndNum is added; with
    // StartNum 5 and EndNum 4 the hint is left out.
    if (start > end)
        return refuse(range + ": EndNum is below StartNum" +
                           (end == 0 ? "; on this device EndNum 0 does not stand for StartNum: for one report give "
                                       "EndNum the same number as StartNum"
                                     : ""));
    if (end == 0) {
        if (EndNum.empty() || EndNum.front() != u'0')
            return refuse(range + ": an EndNum of 0 stands for StartNum only when it begins with the digit 0");
        end = start;
    }
    return finish(ReportType == kReportByRecords ? adapter->printFMReportNumber(start, end)
                                                 : adapter->printZrepNumber(start, end));
}

int32_t CFiscalPrinters::SetDate(std::u16string_view Date) {
    if (auto refused = enterFor("SetDate", {FPTR_PS_MONITOR})) return *refused;
    if (DayOpened) return illegal();
    return finish(adapter->setDateAndTime(Date));
}

int32_t CFiscalPrinters::SetHeaderLine(int32_t LineNumber, std::u16string_view Text, bool DoubleWidth) {
    if (auto refused = enterFor("SetHeaderLine", {FPTR_PS_MONITOR})) return *refused;
    if (DayOpened || LineNumber < 1 || LineNumber > NumHeaderLines) return illegal();
    return finish(adapter->setHeaderLine(LineNumber - 1, Text));
}

int32_t CFiscalPrinters::SetTrailerLine(int32_t LineNumber, std::u16string_view Text, bool DoubleWidth) {
    if (auto refused = enterFor("SetTrailerLine", {FPTR_PS_MONITOR})) return *refused;
    if (DayOpened || LineNumber < 1 || LineNumber > NumTrailerLines) return illegal();
    return finish(adapter->setHeaderLine(LineNumber - 1 + kFirstTrailerLine, Text));
}

int32_t CFiscalPrinters::SetPOSID(std::u16string_view POSID, std::u16string_view CashierID) {
    if (auto refused = enter()) return *refused;
    if (auto open = opos::pos_id::day_open(DayOpened)) return refuse(*open);
    // The numbers are stored before they are checked, so a rejection clears both: a valid cashier
    // with a bad till leaves no half-set pair behind.
    const auto reject = [&](const std::string& reason) {
        operatorNumber = tillNumber = 0;
        return refuse(reason);
    };
    operatorNumber = read_decimal(CashierID);
    if (auto refusal = opos::pos_id::cashier(operatorNumber)) return reject(*refusal);
    tillNumber = read_decimal(POSID);
    if (auto refusal = opos::pos_id::till(tillNumber)) return reject(*refusal);
    if (!readOperatorPassword(operatorNumber)) return refuse(opos::pos_id::no_password(operatorNumber));
    // Written last, once both numbers and the password have been accepted.
    writeOperatorContext();
    return setResult(OPOS_SUCCESS, 0, 0);
}

int32_t CFiscalPrinters::ResetPrinter() {
    if (auto refused = enter({}, "ResetPrinter")) return *refused;
    const int32_t r = adapter->resetFiscPrinter();
    if (r == 0) {
        PrinterState = FPTR_PS_MONITOR;
        // Recorded as the same effect that PrintRecVoid books, since a reset also ends an open
        // receipt.
        lost_.carried_out(opos::Effect::CancelFiscal);
    } else if (adapter->answerLost()) {
        // Nothing that books follows an unanswered step: the receipt stays open on the printer.
        lost_.keep_unsettled(opos::Effect::CancelFiscal, "ResetPrinter");
        const std::string reason = opos::reset_unanswered_reason(deviceNameText());
        log_line(reason);
        ErrorString = rtl::utf8_to_utf16(reason);
        // Leaves before finish(r): whether the reset took place is unknown, so PrinterState stays
        // as it was and the application gets the offline result.
        return lostAnswer();
    }
    return finish(r);
}

int32_t CFiscalPrinters::EndFiscalDocument() {
    int32_t rc = 0;
    if (!checkOpenClaimedEnabled(&rc)) return rc;
    PrinterState = FPTR_PS_MONITOR;
    ErrorLevel = 1;
    ResultCode = ResultCodeExtended = 0;
    ErrorState = 0;
    JrnEmpty = JrnNearEnd = RecEmpty = RecNearEnd = SlpEmpty = SlpNearEnd = false;
    refreshStatus(OPOS_E_ILLEGAL, 0);
    return OPOS_E_ILLEGAL;
}

int32_t CFiscalPrinters::notSupported() {
    if (auto refused = enter()) return *refused;
    refreshStatus(OPOS_E_ILLEGAL, 0);
    return OPOS_E_ILLEGAL;
}

// The state decides which refusal is given: illegalIn(FPTR_PS_MONITOR) answers illegal() in the
// monitor state, but wrongState() during a fiscal receipt.
int32_t CFiscalPrinters::illegalIn(int32_t printerState) {
    if (auto refused = enter()) return *refused;
    return PrinterState == printerState ? illegal() : wrongState();
}

int32_t CFiscalPrinters::unlessCapable(int32_t capabilityIndex, std::optional<int32_t> printerState) {
    if (auto refused = enter()) return *refused;
    // A missing capability outranks the state. With the capability present and no state given, the
    // call succeeds without a printer command of its own.
    if (!capable(capabilityIndex)) return illegal();
    if (!printerState) return setResult(OPOS_SUCCESS, 0, 0);
    return PrinterState == *printerState ? illegal() : wrongState();
}

}  // namespace korvel::marlune
