/*
 * Carries out the printer operations by calling members of a printer server through myFP, while
 * the profile decides which member names, extra arguments and status rules apply. Open creates the
 * server object, initPrinter connects and reads the decimals and tax rates, receipts and reports
 * follow, and Release lets the object go. Amounts leave through formatNumber and come back through
 * fpToOPOSCur, both scaled by printerDecimals. The calls run inside offline_on_failure, so a
 * thrown failure comes back as a result code. Status bits describe the last answer, so they must
 * be read before the next call replaces it.
 */
#include "marlune/adapters/harvin_adapter.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "marlune/adapters/line_amount.h"
#include "marlune/adapters/number_text.h"
#include "marlune/adapters/service_log.h"
#include "platform/com/hresult_text.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/format.h"

namespace korvel::marlune {

using com::VARIANT;

namespace {

// The flags checkStatus reports, from the status of the last answer.
constexpr StatusFlagRow kStatusFlags[] = {
    {0, 6, &StatusFlags::coverOpen},
    {2, 1, &StatusFlags::recNearEnd},
    {2, 0, &StatusFlags::recEmpty},
};

// The profile's silence bound, or KORVEL_SILENT_AFTER_MS when set to a positive number (tests
// of a damaged line, where every lost answer costs the bound in real time). A profile without a
// bound keeps its server's own waits (pelmora's read time-out: KORVEL_PELMORA_SILENT_AFTER_MS
// shortens it in the server's environment).
uint32_t silence_bound(const HarvinProfile& profile) {
    // Tested before the setting, so the environment variable cannot give a bound to a profile that
    // has none.
    if (profile.silent_after_ms == 0) return 0;
    const std::optional<int32_t> ms = rtl::positive_setting("KORVEL_SILENT_AFTER_MS");
    return ms ? static_cast<uint32_t>(*ms) : profile.silent_after_ms;
}

}  // namespace

// Groups count from 1: with a first letter of A, group 3 gives C. A group outside the profile's
// range gives an empty text, which sell and refund pass on without refusing it.
std::u16string HarvinAdapter::tax_letter(int32_t group) const {
    if (group < 1 || group > profile_.groups) return {};
    return std::u16string(1, static_cast<char16_t>(profile_.first_group_letter + group - 1));
}

// An empty option becomes no argument at all; an empty text would still count as one.
std::vector<VARIANT> HarvinAdapter::option_input(std::u16string_view option) {
    if (option.empty()) return {};
    return {text_arg(option)};
}

// With report_extension the members take an empty text ahead of the range, so the two ends move
// one place back.
std::vector<VARIANT> HarvinAdapter::report_range(VARIANT first, VARIANT last) const {
    if (profile_.report_extension) return {text_arg(u""), std::move(first), std::move(last)};
    return {std::move(first), std::move(last)};
}

// The flags are read before the rules are applied, so they are filled even when a rule returns an
// error: an open cover sets coverOpen and can also give 201.
int32_t HarvinAdapter::checkStatus(StatusFlags& flags) {
    flags = {};
    int32_t result = offline_on_failure([&] {
        const StatusBits status(myFP);
        read_status_flags(status, kStatusFlags, flags);
        return first_matching_rule(status, profile_.status_rules);
    });
    // A failure partway may have left some flags set; the caller gets none rather than half of
    // them.
    if (result == kExchangeFailed) flags = {};
    return result;
}

// Only creates the server object; the link to the printer is set up by initPrinter. An object from
// an earlier Open is dropped first. The reason for a failure goes to the log, since the caller
// gets just -1.
int32_t HarvinAdapter::Open() {
    chrPerRow = profile_.line_width;
    myFP.reset();
    const com::HRESULT hr = myFP.create();
    if (com::SUCCEEDED(hr)) return 0;
    const ServerContract& server = profile_.contract();
    std::string why = "the printer server " + std::string(server.server_program) + " (class " +
                      std::string(server.coclass) + " " + com::guid_to_string(server.clsid) +
                      ") cannot be created: " + com::describe_hresult(hr);
    // Registering the server cures only this failure, so only this one gets the command lines.
    if (hr == com::REGDB_E_CLASSNOTREG)
        why += "; register it with \"" + std::string(server.server_program) + " -RegServerPerUser\" (this user) or \"" +
               std::string(server.server_program) + " -RegServer\" (every user)";
    log_line(why);
    return kAdapterRefused;
}

// Must succeed before amounts are sent or read, because it stores the printerDecimals that scales
// them and the rates that getTotalizerNetReceipt needs. A refusal returns before these are
// replaced, so the earlier values stay.
int32_t HarvinAdapter::initPrinter(int32_t kind, int32_t port, int32_t baudRate, std::u16string_view ipAddress,
                                   int32_t tcpPort) {
    return offline_on_failure([&] {
        if (int32_t result = connect(kind, port, baudRate, ipAddress, tcpPort); result != 0) return result;
        // Set before the settings are read, so that this first command is already bounded; 0
        // leaves the server's own waits in force.
        if (const uint32_t ms = silence_bound(profile_); ms != 0) myFP.silent_after(ms);
        MemberAnswer settings = myFP.call("CMD_83_0_1");
        // The decimals text decides, since no amount can be scaled without it. Another negative
        // Result does not stop here as long as the text came back.
        if (settings.Result == kExchangeFailed || settings.output("OUTPUT_Decimals").empty()) return kAdapterRefused;
        printerDecimals = read_decimal(settings.output("OUTPUT_Decimals"));
        TaxRateTexts rates;
        // Groups beyond the profile's count stay absent, and fillTaxes lets them keep their rate.
        for (int g = 0; g < profile_.groups; ++g) rates[g] = settings.output("OUTPUT_TaxA", g);
        fillTaxes(settings.output(profile_.enabled_groups), rates);
        // An adjustment left from before must not go out with the first sale of the new
        // connection.
        clear_adjustments();
        return 0;
    });
}

int32_t HarvinAdapter::openNonFiscalReceipt() {
    return offline_on_failure([&] { return myFP.call("CMD_38_0_0").Result; });
}

int32_t HarvinAdapter::printNonFiscalText(std::u16string_view line) {
    return offline_on_failure([&] { return myFP.call("CMD_42_0_0", {text_arg(line)}).Result; });
}

int32_t HarvinAdapter::closeNonFiscalReceipt() {
    return offline_on_failure([&] { return myFP.call("CMD_39_0_0").Result; });
}

// Numbers out of range are refused with -1 before the server is called. An invoice on a profile
// that names no invoice member gives 106, so the caller can tell an unsupported request from a
// printer failure.
int32_t HarvinAdapter::openFiscalReceipt(int32_t operatorNumber, std::u16string_view operatorPassword,
                                         int32_t tillNumber, bool invoice) {
    if (operatorNumber < 1 || operatorNumber > 16 || tillNumber < 1 || tillNumber > 99999) return kAdapterRefused;
    if (invoice && profile_.invoice_receipt.empty()) return kIllegal;
    return offline_on_failure([&] {
        return myFP
            .call(invoice ? profile_.invoice_receipt : "CMD_48_0_0",
                  {number_arg(operatorNumber), text_arg(operatorPassword), number_arg(tillNumber)})
            .Result;
    });
}

// The width is the one Open took from the profile, for example 46 characters for HarvinKL_BGR.
int32_t HarvinAdapter::printFiscalText(std::u16string_view line) {
    return offline_on_failure([&] { return print_in_lines(myFP, "CMD_54_0_0", line, chrPerRow); });
}

// A discount and its surcharge share one member because the stored value already carries the sign:
// a discount of 2.50 is held as -25000 and sent as -2.50. Types 1 and 2 are amounts, 3 and 4
// percentages; other types give -1 without a call.
int32_t HarvinAdapter::subtotal() {
    std::u16string amount;
    formatNumber(adjustmentSubTotalVal, printerDecimals, amount);
    const uint32_t type = adjustmentSubTotalType;
    const int32_t result = offline_on_failure([&] {
        switch (type) {
            case 0: return myFP.call("CMD_51_0_0", {text_arg(u"1"), text_arg(u"1")}).Result;
            case 1:
            case 2: return myFP.call("CMD_51_0_2", {text_arg(u"1"), text_arg(u"1"), text_arg(amount)}).Result;
            case 3:
            case 4: return myFP.call("CMD_51_0_1", {text_arg(u"1"), text_arg(u"1"), text_arg(amount)}).Result;
            default: return kAdapterRefused;
        }
    });
    if (held_adjustment_used(result)) clear_subtotal_adjustment();
    return result;
}

// The first text is ignored. An Amount_Out of 7.50 sets change to -75000 when PaidCode starts with
// R and to 75000 otherwise. When the Result is not 0, change keeps its old value; with a PaidCode
// of F it is already set although -1 is returned.
int32_t HarvinAdapter::total(std::u16string_view, std::u16string_view paymentMode, int64_t amount, int64_t& change) {
    std::u16string amountIn;
    formatNumber(amount, printerDecimals, amountIn);
    return offline_on_failure([&] {
        MemberAnswer paid = myFP.call(profile_.payment, {text_arg(paid_mode(paymentMode)), text_arg(amountIn)});
        if (paid.Result != 0) return paid.Result;
        // Positive: still to pay; negative: the change the printer gave ("R").
        int64_t balance = fpToOPOSCur(paid.output("Amount_Out"), printerDecimals);
        change = starts_with(paid.output("PaidCode"), u'R') ? -balance : balance;
        return starts_with(paid.output("PaidCode"), u'F') ? kAdapterRefused : 0;
    });
}

// The adjustments go before the call, so even after a failed closing none can slip into a later
// receipt.
int32_t HarvinAdapter::closeFiscalReceipt() {
    clear_adjustments();
    return offline_on_failure([&] { return myFP.call("CMD_56_0_0").Result; });
}

// The capacity is held against the printer's own answer, DD-MM-YY HH:MM:SS with 17 characters, and
// not against the 14 that are written to oposDate. A caller must therefore allow at least 17.
int32_t HarvinAdapter::getDateAndTime(std::u16string& oposDate, int32_t capacity) {
    return offline_on_failure([&] {
        MemberAnswer clock = myFP.call("CMD_62_0_0");
        const std::u16string& answer = clock.output("FP_ANSWER");
        if (static_cast<int64_t>(answer.size()) > capacity) return kAdapterRefused;
        if (clock.Result == 0) convertFPToOPOSDate(answer, oposDate);
        return clock.Result;
    });
}

// The converted text is cut at fixed places into date and time, and the seconds are dropped:
// 250320241530 is sent as 25-03-24 and 15:30.
int32_t HarvinAdapter::setDateAndTime(std::u16string_view oposDate) {
    std::u16string printerDate;
    convertOPOSToFPDate(oposDate, printerDate);
    return offline_on_failure([&] {
        return myFP.call("CMD_61_0_0", {text_arg(printerDate.substr(0, 8)), text_arg(printerDate.substr(9, 5))}).Result;
    });
}

int32_t HarvinAdapter::printDuplicate() {
    return offline_on_failure([&] { return myFP.call(profile_.duplicate, {text_arg(u"1")}).Result; });
}

// Quantities are thousandths, so 1500 is sent as 1.500. The exact line amount is worked out before
// the call and is therefore stored even when the answer is lost.
int32_t HarvinAdapter::sell(std::u16string_view description, int32_t group, int64_t unitPrice, int32_t quantity,
                            std::u16string_view unit) {
    std::u16string price, amount, adjustment;
    formatNumber(unitPrice, printerDecimals, price);
    formatNumber(quantity, 3, amount);
    formatNumber(adjustmentSellVal, printerDecimals, adjustment);
    const uint32_t type = adjustmentSellType;
    line_amount_ = exact_line_amount(unitPrice, quantity, type, adjustmentSellVal, printerDecimals);
    const int32_t result = offline_on_failure([&] {
        // The three sale members share these first five arguments in this order; an adjustment
        // follows as the sixth.
        auto item = [&](std::string_view member, auto... extra) {
            return myFP
                .call(member, {text_arg(description), text_arg(tax_letter(group)), text_arg(price), text_arg(amount),
                               text_arg(unit), extra...})
                .Result;
        };
        // As in subtotal, the sign in the adjustment text separates discount from surcharge, but
        // here an unsupported type gives 106 instead of -1.
        switch (type) {
            case 0: return item(profile_.sale);
            case opos::FPTR_AT_AMOUNT_DISCOUNT:
            case opos::FPTR_AT_AMOUNT_SURCHARGE: return item(profile_.sale_with_amount, text_arg(adjustment));
            case opos::FPTR_AT_PERCENTAGE_DISCOUNT:
            case opos::FPTR_AT_PERCENTAGE_SURCHARGE: return item(profile_.sale_with_percentage, text_arg(adjustment));
            default: return kIllegal;
        }
    });
    if (held_adjustment_used(result)) clear_sale_adjustment();
    return result;
}

// A held adjustment goes with the call that sends it unless that call's answer was lost: then
// it stays held until settling shows whether the printer carried the call out, so that the same
// call made again after a 108 sends it once more.
bool HarvinAdapter::held_adjustment_used(int32_t result) {
    return result == 0 || !answerLost();
}

// The call whose answer was lost did reach the printer, so the adjustment that
// held_adjustment_used kept back is spent and must not be sent again. Other effects hold no
// adjustment.
void HarvinAdapter::carriedOutAfterLoss(opos::Effect effect) {
    if (effect == opos::Effect::Sale) clear_sale_adjustment();
    if (effect == opos::Effect::Adjustment) clear_subtotal_adjustment();
}

int32_t HarvinAdapter::cancelFiscalReceipt() {
    clear_adjustments();
    return offline_on_failure([&] { return myFP.call("CMD_60_0_0").Result; });
}

int32_t HarvinAdapter::printFMReportNumber(int32_t first, int32_t last) {
    return offline_on_failure(
        [&] { return myFP.call("CMD_73_0_0", report_range(number_arg(first), number_arg(last))).Result; });
}

int32_t HarvinAdapter::printFMReportDate(std::u16string_view firstDate, std::u16string_view lastDate) {
    return offline_on_failure([&] {
        return myFP
            .call("CMD_94_0_0", report_range(text_arg(cut_to_ddmmyy(firstDate)), text_arg(cut_to_ddmmyy(lastDate))))
            .Result;
    });
}

int32_t HarvinAdapter::printZrepNumber(int32_t first, int32_t last) {
    return offline_on_failure(
        [&] { return myFP.call("CMD_95_0_0", report_range(number_arg(first), number_arg(last))).Result; });
}

// The option alone separates the two reports: zReport sends 0 and closes the day, xReport sends 2
// and does not. Mixing them up would book a closure that cannot be taken back.
int32_t HarvinAdapter::daily_report(std::u16string_view option) {
    std::vector<VARIANT> inputs{text_arg(option), text_arg(u"")};
    if (profile_.daily_report_extra) inputs.push_back(text_arg(u""));
    return offline_on_failure([&] { return myFP.call("CMD_69_0_0", inputs).Result; });
}

int32_t HarvinAdapter::xReport() { return daily_report(u"2"); }

int32_t HarvinAdapter::zReport() { return daily_report(u"0"); }

int32_t HarvinAdapter::setHeaderLine(int32_t lineIndex, std::u16string_view line) {
    return offline_on_failure([&] { return myFP.call("CMD_43_0_0", {number_arg(lineIndex), text_arg(line)}).Result; });
}

// Paying in and paying out use the same member, so the sign of the amount has to survive the
// formatting.
int32_t HarvinAdapter::cashInOut(int64_t amount) {
    std::u16string sum;
    formatNumber(amount, printerDecimals, sum);
    return offline_on_failure([&] { return myFP.call("CMD_70_0_0", {text_arg(sum)}).Result; });
}

int32_t HarvinAdapter::printClientInfo(std::u16string_view clientTaxNumber) {
    if (profile_.client_number.empty()) return kIllegal;
    return offline_on_failure([&] { return myFP.call(profile_.client_number, {text_arg(clientTaxNumber)}).Result; });
}

// The answer is derived from the day's totals: the day counts as opened once one group's total is
// not zero. After a failure opened is false, so the result must be checked first.
int32_t HarvinAdapter::getDayOpened(bool& opened) {
    opened = false;
    return offline_on_failure([&] {
        MemberAnswer day = myFP.call("CMD_65_0_0", {text_arg(u"0")});
        if (day.Result != 0) return day.Result;
        for (int g = 0; g < profile_.groups; ++g) opened = opened || read_decimal(day.output("TotA", g)) != 0;
        return 0;
    });
}

// Kind 0 means no receipt, 1 fiscal, 2 non-fiscal and 3 a service receipt. When the call fails
// both outputs keep their old values.
int32_t HarvinAdapter::getRecInfo(int32_t& receiptKind, int32_t& printerState) {
    return offline_on_failure([&] {
        MemberAnswer receipt = myFP.call("CMD_76_0_0", option_input(profile_.receipt_status_option));
        if (receipt.Result != 0) return receipt.Result;
        receiptKind = 0;
        if (read_decimal(receipt.output("FT_Opened")) == 0) {
            printerState = opos::FPTR_PS_MONITOR;
            return 0;
        }
        // These bits belong to the CMD_76_0_0 answer above; another call in between would replace
        // them.
        const StatusBits status(myFP);
        // The order matters, because a later test overrides an earlier one when several bits are
        // set.
        if (status(2, 3)) receiptKind = 1;
        if (status(2, 5)) receiptKind = 2;
        if (profile_.service_receipt && status(1, 5)) receiptKind = 3;
        return receipt_state(receiptKind, receipt_amount(receipt.output("Amount")),
                             receipt_amount(receipt.output("Tender")), printerState);
    });
}

// A count of 0 gives -1 and leaves freeRecords alone, so success always comes with a count other
// than 0.
int32_t HarvinAdapter::getFMFreeRecs(int32_t& freeRecords) {
    return offline_on_failure([&] {
        MemberAnswer memory = myFP.call("CMD_68_0_0");
        if (memory.Result != 0) return memory.Result;
        int32_t records = read_decimal(memory.output("Logical"));
        if (records == 0) return kAdapterRefused;
        freeRecords = records;
        return 0;
    });
}

int32_t HarvinAdapter::getLastZrepDate(int32_t* closureNumber, std::u16string* oposDate) {
    return offline_on_failure([&] {
        MemberAnswer closure = myFP.call("CMD_64_0_0", option_input(profile_.last_closure_option));
        if (closure.Result != 0) return closure.Result;
        // The Result can be 0 while the answer itself reports a failure with F; a profile without
        // such an output skips the test.
        if (!profile_.closure_error.empty() && starts_with(closure.output(profile_.closure_error), u'F'))
            return kAdapterRefused;
        if (closureNumber) *closureNumber = read_decimal(closure.output(profile_.closure_number));
        if (oposDate) *oposDate = closure_opos_date(closure.output("ClosureDate"));
        return 0;
    });
}

// The scale depends on the profile: with two decimals, 12.50 comes back as 125000 where the texts
// are decimal and as 1250 where they are whole printer units. Amount and Tender of one receipt
// share a scale, so they can be compared or subtracted, but the result may still need converting.
int64_t HarvinAdapter::receipt_amount(std::u16string_view text) {
    if (profile_.decimal_receipt_amounts) return fpToOPOSCur(text, printerDecimals);
    return read_decimal(text);
}

// Gives what is left to pay, Amount less Tender, and not the full sum of the receipt; without an
// open receipt it gives 0.
int32_t HarvinAdapter::getCurRecTotal(std::u16string& buffer) {
    return offline_on_failure([&] {
        MemberAnswer receipt = myFP.call("CMD_76_0_0", option_input(profile_.receipt_status_option));
        if (receipt.Result != 0) return receipt.Result;
        if (read_decimal(receipt.output("FT_Opened")) == 0) {
            buffer.assign(1, u'0');
        } else {
            int64_t due = receipt_amount(receipt.output("Amount")) - receipt_amount(receipt.output("Tender"));
            // A decimal profile already has currency here. Otherwise 1250 less 1000 leaves 250
            // units, which become 25000 with two decimals; the clamp keeps a larger difference
            // from wrapping in the 32-bit conversion.
            buffer = decimal_text(profile_.decimal_receipt_amounts ? due
                                                                   : fpToOPOSCur(clamp_to_int32(due), printerDecimals));
        }
        return 0;
    });
}

int32_t HarvinAdapter::getDayTotal(std::u16string& buffer) {
    return offline_on_failure([&] {
        MemberAnswer day = myFP.call("CMD_65_0_0", {text_arg(u"0")});
        if (day.Result != 0) return day.Result;
        buffer = decimal_text(groups_sum(day, "TotA"));
        return 0;
    });
}

void HarvinAdapter::Release() { myFP.reset(); }

void HarvinAdapter::renewServerObject() { myFP.create(); }

int32_t HarvinAdapter::getAdditionalDayInfo(std::u16string* cash, std::u16string* credit, std::u16string* debit,
                                            std::u16string* cheque, std::u16string* payment1, std::u16string* payment2,
                                            std::u16string* payment3, std::u16string* payment4,
                                            std::u16string* closureNumber, std::u16string* receiptNumber) {
    return offline_on_failure([&] {
        MemberAnswer day = myFP.call(profile_.day_info);
        if (day.Result != 0) return day.Result;
        // Outputs are matched to buffers by position, not by name, so this order must follow the
        // order in which the member returns them.
        std::array<std::u16string*, 10> buffers{cash,     credit,   debit,    cheque,        payment1,
                                                payment2, payment3, payment4, closureNumber, receiptNumber};
        for (size_t i = 0; i < buffers.size(); ++i) copy_if_wanted(day.outputs[i], buffers[i]);
        return 0;
    });
}

// Nothing is kept from the texts; the operation is pure virtual in the base and needs a body.
void HarvinAdapter::parseStringsForPrint(std::u16string_view, std::u16string_view, std::u16string_view) {}

// The named output belongs to group 1 and the other groups follow it, so group 3 is read at offset
// 2. False means a group out of range, with amount untouched.
bool HarvinAdapter::group_amount(const MemberAnswer& answer, std::string_view first, int32_t group, int64_t& amount) {
    if (group < 1 || group > profile_.groups) return false;
    amount = fpToOPOSCur(answer.output(first, group - 1), printerDecimals);
    return true;
}

// A printer failure is reported ahead of a bad group, and in both cases buffer keeps its text.
int32_t HarvinAdapter::write_group_amount(const MemberAnswer& answer, std::string_view first, int32_t group,
                                          std::u16string& buffer) {
    if (answer.Result != 0) return answer.Result;
    int64_t amount = 0;
    if (!group_amount(answer, first, group, amount)) return kIllegal;
    buffer = decimal_text(amount);
    return 0;
}

// A sum beyond 64 bits stops at the limit instead of wrapping to the other sign.
int64_t HarvinAdapter::groups_sum(const MemberAnswer& answer, std::string_view first) {
    int64_t sum = 0;
    for (int g = 0; g < profile_.groups; ++g)
        sum = saturating_add(sum, fpToOPOSCur(answer.output(first, g), printerDecimals));
    return sum;
}

// May throw when the server call fails, so it has to run inside the caller's offline_on_failure. A
// failed closure lookup is handed back as an answer with that Result, which leaves callers a
// single Result to test.
MemberAnswer HarvinAdapter::totals_since_first_closure(std::string_view member) {
    int32_t last = 0;
    if (int32_t result = getLastZrepDate(&last, nullptr); result != 0) {
        MemberAnswer failed;
        failed.Result = result;
        return failed;
    }
    // The range ends one past the last closure: after closure 57 it is 1 to 58, and before the
    // first one 1 to 1. Adding in 64 bits keeps the largest closure number from overflowing.
    return myFP.call(member, {text_arg(u"1"), number_arg(int64_t{last} + 1)});
}

int32_t HarvinAdapter::getTotalizerGrossReceipt(int32_t group, std::u16string& buffer) {
    return offline_on_failure([&] { return write_group_amount(myFP.call("CMD_103_0_0"), "TaxA", group, buffer); });
}

int32_t HarvinAdapter::getTotalizerGrossDay(int32_t group, std::u16string& buffer) {
    return offline_on_failure(
        [&] { return write_group_amount(myFP.call("CMD_65_0_0", {text_arg(u"0")}), "TotA", group, buffer); });
}

int32_t HarvinAdapter::getTotalizerGrossGrand(int32_t group, std::u16string& buffer) {
    return offline_on_failure(
        [&] { return write_group_amount(totals_since_first_closure(profile_.gross_totals), "TotA", group, buffer); });
}

int32_t HarvinAdapter::getTotalizerNetReceipt(int32_t group, std::u16string& buffer) {
    return offline_on_failure([&] {
        MemberAnswer receipt = myFP.call("CMD_103_0_0");
        if (receipt.Result != 0) return receipt.Result;
        int64_t gross = 0;
        if (!group_amount(receipt, "TaxA", group, gross)) return kIllegal;
        // The net is computed from the rate stored by initPrinter: 120000 gross at 200000 (20
        // percent) gives 100000. group_amount has already refused a group that would fall outside
        // taxVal.
        buffer = decimal_text(getNetPrice(gross, taxVal[group - 1], printerDecimals));
        return 0;
    });
}

// Option 1 reads the day's VAT and option 0 its gross; the net is the difference, such as 120000
// less 20000 giving 100000. The second group_amount needs no test, because the first has checked
// the same group.
int32_t HarvinAdapter::getTotalizerNetDay(int32_t group, std::u16string& buffer) {
    return offline_on_failure([&] {
        MemberAnswer vat = myFP.call("CMD_65_0_0", {text_arg(u"1")});
        if (vat.Result != 0) return vat.Result;
        MemberAnswer gross = myFP.call("CMD_65_0_0", {text_arg(u"0")});
        if (gross.Result != 0) return gross.Result;
        int64_t vatAmount = 0, grossAmount = 0;
        if (!group_amount(vat, "TotA", group, vatAmount)) return kIllegal;
        group_amount(gross, "TotA", group, grossAmount);
        buffer = decimal_text(saturating_add(grossAmount, saturating_negate(vatAmount)));
        return 0;
    });
}

int32_t HarvinAdapter::getTotalizerNetGrand(int32_t group, std::u16string& buffer) {
    return offline_on_failure(
        [&] { return write_group_amount(totals_since_first_closure(profile_.net_totals), "NetA", group, buffer); });
}

int32_t HarvinAdapter::getGrandTotal(std::u16string& buffer) {
    return offline_on_failure([&] {
        MemberAnswer totals = totals_since_first_closure(profile_.gross_totals);
        if (totals.Result != 0) return totals.Result;
        // Summed as floating-point numbers, then written with the printer's decimals.
        double sum = 0;
        for (int g = 0; g < profile_.groups; ++g) sum += read_float(totals.output("TotA", g));
        // The largest double has 309 digits before the point; with sign, point and at most 18
        // decimals that is 329 characters, so the buffer holds any finite sum.
        char digits[400];
        auto [end, error] = std::to_chars(digits, digits + sizeof digits, sum, std::chars_format::fixed,
                                          std::clamp(printerDecimals, 0, 18));
        std::u16string fixed = error == std::errc() ? widen(std::string_view(digits, end - digits)) : u"0";
        // The conversion expects printer decimal text: a sum of 1234.5 is written as 1234.50 with
        // two decimals and becomes 12345000.
        fpToOPOSCur(fixed, printerDecimals, buffer);
        return 0;
    });
}

int32_t HarvinAdapter::customCMD(int32_t command, std::u16string& buffer, int32_t capacity) {
    return offline_on_failure([&] {
        // Some servers take the data and return the answer in one in/out argument, others take it
        // as plain input; the profile tells which form the member has.
        MemberAnswer answer = profile_.custom_input_in_out
                                  ? myFP.call("CUSTOM_CMD", {VARIANT(command)}, {buffer})
                                  : myFP.call("CUSTOM_CMD", {VARIANT(command), text_arg(buffer)});
        if (!answer.flag) return kAdapterRefused;
        // An empty answer leaves buffer as it was, still holding the input data.
        if (!answer.output("OUTPUT_STR").empty()) copy_bounded(answer.output("OUTPUT_STR"), buffer, capacity);
        return 0;
    });
}

// A refund is a line with a negative price: 12.50 is sent as -12.50. It carries no adjustment, and
// one held for the next sale stays held.
int32_t HarvinAdapter::refund(std::u16string_view description, int32_t group, int64_t amount) {
    std::u16string price;
    formatNumber(saturating_negate(amount), printerDecimals, price);
    line_amount_ = exact_line_amount(saturating_negate(amount), 1000, 0, 0, printerDecimals);
    std::vector<VARIANT> inputs{text_arg(description), text_arg(tax_letter(group)), text_arg(price)};
    // Here the refund member is a sale member as well, so it also wants a quantity, exactly one
    // piece, and a unit.
    if (profile_.refund_as_one_piece) {
        inputs.push_back(text_arg(u"1.000"));
        inputs.push_back(text_arg(u""));
    }
    return offline_on_failure([&] { return myFP.call(profile_.refund, inputs).Result; });
}

int32_t HarvinAdapter::checkHealth(int32_t level) { return health_check_result(level); }

// This and the two paper queries use the same bits as kStatusFlags, so a change to one place
// belongs in the other too.
int32_t HarvinAdapter::getCoverStatus(bool& coverOpen) {
    return offline_on_failure([&] { return fresh_status_bit(myFP, 0, 6, coverOpen); });
}

int32_t HarvinAdapter::getRecPaperEmptyStatus(bool& paperEmpty) {
    return offline_on_failure([&] { return fresh_status_bit(myFP, 2, 0, paperEmpty); });
}

int32_t HarvinAdapter::getRecPaperNearEndStatus(bool& paperNearEnd) {
    return offline_on_failure([&] { return fresh_status_bit(myFP, 2, 1, paperNearEnd); });
}

// The bit is inverted: training mode is reported while it is clear.
bool HarvinAdapter::getTrainingModeStatus() {
    return false_on_failure([&] { return !StatusBits(myFP)(5, 3); });
}

// Works from the mildest step to the strongest: read the status, stop at a fault in the reset
// rules, close a non-fiscal receipt, then cancel, close or finally settle a fiscal one. Each step
// runs only if the one before did not end the receipt.
int32_t HarvinAdapter::resetFiscPrinter() {
    clear_adjustments();
    return offline_on_failure([&] {
        if (int32_t result = myFP.call("CMD_74_0_1").Result; result != 0) return result;
        const StatusBits fresh(myFP);
        if (int32_t stop = first_matching_rule(fresh, profile_.reset_rules); stop != 0) return stop;
        bool fiscal_open = false;
        if (fresh(2, 5)) {
            // The Result is not tested; where the reset goes on, the status after the closing
            // shows whether a fiscal receipt is open.
            myFP.call("CMD_39_0_0");
            if (profile_.reset_ends_at_non_fiscal) return 0;
            // Now the answer of the closing is the last one.
            fiscal_open = StatusBits(myFP)(2, 3);
        } else {
            fiscal_open = fresh(2, 3);
        }
        if (!fiscal_open) return 0;
        // Only a printer that refused the cancel, or the closing, may get the next step: one
        // whose answer was lost may have carried it out, and a sale must never be booked.
        if (myFP.call("CMD_60_0_0").Result == 0) return 0;
        if (myFP.answer_lost()) return kExchangeFailed;
        if (myFP.call("CMD_56_0_0").Result == 0) return 0;
        if (myFP.answer_lost()) return kExchangeFailed;
        // Cancel and closing were both refused, so the derived adapter has to pay what is due
        // before the receipt can close.
        return settle_open_receipt();
    });
}

bool HarvinAdapter::answerLost() {
    return false_on_failure([&] { return myFP.answer_lost(); });
}

bool HarvinAdapter::answerHeard() {
    return false_on_failure([&] { return myFP.answer_heard(); });
}

int32_t HarvinAdapter::readPrinterReceipt(opos::PrinterReceipt& printer) {
    return offline_on_failure([&] {
        MemberAnswer receipt = myFP.call("CMD_76_0_0", option_input(profile_.receipt_status_option));
        if (receipt.Result != 0) return receipt.Result;
        const StatusBits status(myFP);
        // Both forms end as OPOS currency, unlike receipt_amount: with two decimals a whole-unit
        // text of 1250 gives 125000.
        const auto money = [&](std::string_view output) {
            const std::u16string& text = receipt.output(output);
            return profile_.decimal_receipt_amounts ? fpToOPOSCur(text, printerDecimals)
                                                    : fpToOPOSCur(clamp_to_int32(read_decimal(text)), printerDecimals);
        };
        // FT_Opened alone is not enough, since getRecInfo finds other kinds of receipt behind it
        // too; the status bit confirms a fiscal one.
        printer.fiscal_open = read_decimal(receipt.output("FT_Opened")) != 0 && status(2, 3);
        printer.non_fiscal_open = status(2, 5);
        printer.sales = read_decimal(receipt.output("Sales_Num"));
        printer.amount = printer.fiscal_open ? money("Amount") : 0;
        printer.tender = printer.fiscal_open ? money("Tender") : 0;
        return 0;
    });
}

// Gives a number that the effect itself changes, so readings before and after can show whether it
// took place. Effects other than DailyClosure and CashIn read the sum paid out.
int32_t HarvinAdapter::readCount(opos::Effect effect, int64_t& count) {
    if (effect == opos::Effect::DailyClosure) {
        int32_t closure = 0;
        const int32_t result = getLastZrepDate(&closure, nullptr);
        // Assigned before the result is looked at, so a failed lookup leaves count at 0, whereas a
        // failed cash reading leaves it unchanged.
        count = closure;
        return result;
    }
    // Service cash of nothing moves no cash: the answer gives the day's sums paid in and out.
    std::u16string nothing;
    formatNumber(0, printerDecimals, nothing);
    return offline_on_failure([&] {
        MemberAnswer cash = myFP.call("CMD_70_0_0", {text_arg(nothing)});
        if (cash.Result != 0) return cash.Result;
        count = fpToOPOSCur(cash.output(effect == opos::Effect::CashIn ? "ServIn" : "ServOut"), printerDecimals);
        return 0;
    });
}

// No command is sent: a status without a single bit set counts as no connection.
bool HarvinAdapter::checkConnectionStatus() {
    return false_on_failure([&] { return any_status_bit_set(StatusBits(myFP)); });
}

}  // namespace korvel::marlune
