#include "marlune/adapters/Harvin_TZA.h"

#include <array>

#include "marlune/adapters/number_text.h"
#include "marlune/adapters/shared_operations.h"

namespace korvel::marlune {

namespace {

using com::VARIANT;

constexpr int kGroups = 6;
constexpr int kLineWidth = 42;
// The model code Pelmora accepts for this printer.
constexpr int32_t kModelIndex = 7300;
// customCMD command that reads the cash drawer.
constexpr int32_t kDrawerCommand = 500;

constexpr std::array<StatusRule, 18> kStatusRules{{
    {5, 5, true, 208},   // error reading the fiscal memory
    {5, 4, false, 208},  // tax rates never entered
    {5, 2, true, 208},   // last fiscal closure not OK
    {5, 1, false, 208},  // fiscal memory not formatted
    {5, 0, true, 208},   // fiscal memory read-only
    {0, 6, true, 201},   // cover open
    {0, 4, true, 208},   // printing mechanism failure
    {0, 2, true, 209},   // clock needs setting
    {0, 1, true, 106},   // invalid command code
    {0, 0, true, 106},   // syntax error in the data
    {1, 4, true, 208},   // RAM failure after power on
    {1, 3, true, 209},   // battery low
    {1, 1, true, 207},   // command not allowed in the current fiscal mode
    {2, 0, true, 203},   // no paper
    {4, 4, true, 208},   // fiscal memory full
    {4, 2, false, 208},  // serial number not set
    {4, 1, false, 208},  // TIN and VRN not set
    {4, 0, true, 208},   // error writing the fiscal memory
}};

// What stops a reset before it touches an open receipt.
constexpr std::array<StatusRule, 17> kResetRules{{
    {5, 5, true, 208},
    {5, 4, false, 208},
    {5, 2, true, 208},
    {5, 1, false, 208},
    {5, 0, true, 208},
    {0, 4, true, 208},
    {0, 1, true, 208},
    {0, 0, true, 208},
    {1, 4, true, 208},
    {4, 4, true, 208},
    {4, 2, false, 208},
    {4, 1, false, 208},
    {4, 0, true, 208},
    {2, 0, true, 203},
    {0, 6, true, 201},
    {0, 2, true, 209},
    {1, 3, true, 209},
}};

VARIANT text(std::u16string value) { return VARIANT(std::move(value)); }
VARIANT number(int64_t value) { return VARIANT(decimal_text(value)); }

}  // namespace

std::u16string Harvin_TZA::tax_letter(int32_t group) {
    if (group < 1 || group > kGroups) return {};
    return std::u16string(1, static_cast<char16_t>(u'A' + group - 1));
}

int32_t Harvin_TZA::checkStatus(StatusFlags& flags) {
    flags = {};
    int32_t result = offline_on_failure([&] {
        read_status_flags(myFP, flags);
        return first_matching_rule(myFP, kStatusRules);
    });
    if (result == kAdapterOffline) flags = {};
    return result;
}

int32_t Harvin_TZA::Open() {
    chrPerRow = kLineWidth;
    myFP.reset();
    return com::SUCCEEDED(myFP.create()) ? 0 : kAdapterRefused;
}

int32_t Harvin_TZA::initPrinter(int32_t kind, int32_t port, int32_t baudRate, std::u16string_view ipAddress,
                                int32_t tcpPort) {
    return offline_on_failure([&] {
        if (kind == 1) {
            int32_t result = myFP.call("INIT_MY_FP", {VARIANT(port), VARIANT(baudRate), VARIANT::boolean(false),
                                                      VARIANT::boolean(false), VARIANT(kModelIndex)})
                                 .Result;
            if (result < 0) return kAdapterNoConnection;
            if (result == 0 && myFP.call("CONNECT_TO_PRINTER").Result == kCommandFailed) return kAdapterNoConnection;
        } else if (kind == 2) {
            if (myFP.call("INIT_MY_FP2", {text(std::u16string(ipAddress)), number(tcpPort)}).Result != 0)
                return kAdapterNoConnection;
            if (myFP.call("CONNECT_TO_PRINTER").Result == kCommandFailed) return kAdapterNoConnection;
        } else {
            return kAdapterNoConnection;
        }
        MemberAnswer settings = myFP.call("CMD_83_0_1");
        if (settings.Result == kCommandFailed || settings.output("OUTPUT_Decimals").empty()) return kAdapterRefused;
        printerDecimals = read_decimal(settings.output("OUTPUT_Decimals"));
        TaxRateTexts rates;
        for (int g = 0; g < kGroups; ++g) rates[g] = settings.output("OUTPUT_TaxA", g);
        fillTaxes(settings.output("OUTPUT_EnabledSwitches"), rates);
        clear_adjustments();
        return 0;
    });
}

int32_t Harvin_TZA::openNonFiscalReceipt() {
    return offline_on_failure([&] { return myFP.call("CMD_38_0_0").Result; });
}

int32_t Harvin_TZA::printNonFiscalText(std::u16string_view line) {
    return offline_on_failure([&] { return myFP.call("CMD_42_0_0", {text(std::u16string(line))}).Result; });
}

int32_t Harvin_TZA::closeNonFiscalReceipt() {
    return offline_on_failure([&] { return myFP.call("CMD_39_0_0").Result; });
}

int32_t Harvin_TZA::openFiscalReceipt(int32_t operatorNumber, std::u16string_view operatorPassword, int32_t tillNumber,
                                      bool invoice) {
    if (operatorNumber < 1 || operatorNumber > 16 || tillNumber < 1 || tillNumber > 99999) return kAdapterRefused;
    if (invoice) return kIllegal;
    return offline_on_failure([&] {
        return myFP
            .call("CMD_48_0_0", {number(operatorNumber), text(std::u16string(operatorPassword)), number(tillNumber)})
            .Result;
    });
}

int32_t Harvin_TZA::printFiscalText(std::u16string_view line) {
    return offline_on_failure([&] { return print_in_lines(myFP, "CMD_54_0_0", line, chrPerRow); });
}

int32_t Harvin_TZA::subtotal() {
    std::u16string amount;
    formatNumber(adjustmentSubTotalVal, printerDecimals, amount);
    uint32_t type = adjustmentSubTotalType;
    adjustmentSubTotalType = 0;
    adjustmentSubTotalVal = 0;
    return offline_on_failure([&] {
        switch (type) {
            case 0: return myFP.call("CMD_51_0_0", {text(u"1"), text(u"1")}).Result;
            case 1:
            case 2: return myFP.call("CMD_51_0_2", {text(u"1"), text(u"1"), text(amount)}).Result;
            case 3:
            case 4: return myFP.call("CMD_51_0_1", {text(u"1"), text(u"1"), text(amount)}).Result;
            default: return kAdapterRefused;
        }
    });
}

int32_t Harvin_TZA::total(std::u16string_view, std::u16string_view paymentMode, int64_t amount, int64_t& change) {
    std::u16string amountIn;
    formatNumber(amount, printerDecimals, amountIn);
    return offline_on_failure([&] {
        MemberAnswer paid = myFP.call("CMD_53_0_0", {text(paid_mode(paymentMode)), text(amountIn)});
        if (paid.Result != 0) return paid.Result;
        change = payment_balance(*this, paid.output("PaidCode"), paid.output("Amount_Out"), printerDecimals);
        return starts_with(paid.output("PaidCode"), u'F') ? kAdapterRefused : 0;
    });
}

int32_t Harvin_TZA::closeFiscalReceipt() {
    clear_adjustments();
    return offline_on_failure([&] { return myFP.call("CMD_56_0_0").Result; });
}

int32_t Harvin_TZA::getDateAndTime(std::u16string& oposDate, int32_t capacity) {
    return offline_on_failure([&] {
        MemberAnswer clock = myFP.call("CMD_62_0_0");
        const std::u16string& answer = clock.output("FP_ANSWER");
        if (static_cast<int64_t>(answer.size()) > capacity) return kAdapterRefused;
        if (clock.Result == 0) convertFPToOPOSDate(answer, oposDate);
        return clock.Result;
    });
}

int32_t Harvin_TZA::setDateAndTime(std::u16string_view oposDate) {
    std::u16string printerDate;
    convertOPOSToFPDate(oposDate, printerDate);
    return offline_on_failure([&] {
        return myFP.call("CMD_61_0_0", {text(printerDate.substr(0, 8)), text(printerDate.substr(9, 5))}).Result;
    });
}

int32_t Harvin_TZA::printDuplicate() {
    return offline_on_failure([&] { return myFP.call("CMD_109_0", {text(u"1")}).Result; });
}

int32_t Harvin_TZA::sell(std::u16string_view description, int32_t group, int64_t unitPrice, int32_t quantity,
                         std::u16string_view unit) {
    std::u16string price, amount, adjustment;
    formatNumber(unitPrice, printerDecimals, price);
    formatNumber(quantity, 3, amount);
    formatNumber(adjustmentSellVal, printerDecimals, adjustment);
    uint32_t type = adjustmentSellType;
    adjustmentSellType = 0;
    adjustmentSellVal = 0;
    return offline_on_failure([&] {
        auto item = [&](std::string_view member, auto... extra) {
            return myFP
                .call(member, {text(std::u16string(description)), text(tax_letter(group)), text(price), text(amount),
                               text(std::u16string(unit)), extra...})
                .Result;
        };
        switch (type) {
            case 0: return item("CMD_49_0_11");
            case 1:
            case 2: return item("CMD_49_0_3", text(adjustment));
            case 3:
            case 4: return item("CMD_49_0_6", text(adjustment));
            default: return kIllegal;
        }
    });
}

int32_t Harvin_TZA::cancelFiscalReceipt() {
    clear_adjustments();
    return offline_on_failure([&] { return myFP.call("CMD_60_0_0").Result; });
}

int32_t Harvin_TZA::printFMReportNumber(int32_t first, int32_t last) {
    return offline_on_failure([&] { return myFP.call("CMD_73_0_0", {text(u""), number(first), number(last)}).Result; });
}

int32_t Harvin_TZA::printFMReportDate(std::u16string_view firstDate, std::u16string_view lastDate) {
    return offline_on_failure([&] {
        return myFP.call("CMD_94_0_0", {text(u""), text(cut_to_ddmmyy(firstDate)), text(cut_to_ddmmyy(lastDate))})
            .Result;
    });
}

int32_t Harvin_TZA::printZrepNumber(int32_t first, int32_t last) {
    return offline_on_failure([&] { return myFP.call("CMD_95_0_0", {text(u""), number(first), number(last)}).Result; });
}

int32_t Harvin_TZA::xReport() {
    return offline_on_failure([&] { return myFP.call("CMD_69_0_0", {text(u"2"), text(u""), text(u"")}).Result; });
}

int32_t Harvin_TZA::zReport() {
    return offline_on_failure([&] { return myFP.call("CMD_69_0_0", {text(u"0"), text(u""), text(u"")}).Result; });
}

int32_t Harvin_TZA::setHeaderLine(int32_t lineIndex, std::u16string_view line) {
    return offline_on_failure([&] {
        return myFP.call("CMD_43_0_0", {number(lineIndex), text(std::u16string(line))}).Result;
    });
}

int32_t Harvin_TZA::cashInOut(int64_t amount) {
    std::u16string sum;
    formatNumber(amount, printerDecimals, sum);
    return offline_on_failure([&] { return myFP.call("CMD_70_0_0", {text(sum)}).Result; });
}

int32_t Harvin_TZA::printClientInfo(std::u16string_view) { return kIllegal; }

int32_t Harvin_TZA::getDayOpened(bool& opened) {
    opened = false;
    return offline_on_failure([&] {
        MemberAnswer day = myFP.call("CMD_65_0_0", {text(u"0")});
        if (day.Result != 0) return day.Result;
        for (int g = 0; g < kGroups; ++g) opened = opened || read_decimal(day.output("TotA", g)) != 0;
        return 0;
    });
}

int32_t Harvin_TZA::getRecInfo(int32_t& receiptKind, int32_t& printerState) {
    return offline_on_failure([&] {
        MemberAnswer receipt = myFP.call("CMD_76_0_0", {text(u"T")});
        if (receipt.Result != 0) return receipt.Result;
        receiptKind = 0;
        if (read_decimal(receipt.output("FT_Opened")) == 0) {
            printerState = 1;
            return 0;
        }
        if (bit_state(myFP, 2, 3)) receiptKind = 1;
        if (bit_state(myFP, 2, 5)) receiptKind = 2;
        return receipt_state(receiptKind, receipt.output("Amount"), receipt.output("Tender"), printerState);
    });
}

int32_t Harvin_TZA::getFMFreeRecs(int32_t& freeRecords) {
    return offline_on_failure([&] {
        MemberAnswer memory = myFP.call("CMD_68_0_0");
        if (memory.Result != 0) return memory.Result;
        int32_t records = read_decimal(memory.output("Logical"));
        if (records == 0) return kAdapterRefused;
        freeRecords = records;
        return 0;
    });
}

int32_t Harvin_TZA::getLastZrepDate(int32_t* closureNumber, std::u16string* oposDate) {
    return offline_on_failure([&] {
        MemberAnswer closure = myFP.call("CMD_64_0_0", {text(u"0")});
        if (closure.Result != 0) return closure.Result;
        if (closureNumber) *closureNumber = read_decimal(closure.output("Closure"));
        if (oposDate) *oposDate = closure_opos_date(closure.output("ClosureDate"));
        return 0;
    });
}

int32_t Harvin_TZA::getDiagnosticInfo(std::u16string* printerName, std::u16string* firmwareRevision,
                                      std::u16string* firmwareDate, std::u16string* firmwareTime,
                                      std::u16string* checksum, std::u16string* switches, std::u16string* serialNumber,
                                      std::u16string* fiscalMemoryNumber) {
    return offline_on_failure([&] {
        MemberAnswer info = myFP.call("CMD_90_0_0");
        if (info.Result != 0) return info.Result;
        const std::u16string& firmware = info.output("FwRev_FwDate");
        copy_if_wanted(info.output("PrinterName"), printerName);
        copy_if_wanted(substring(firmware, 0, 4), firmwareRevision);
        copy_if_wanted(substring(firmware, 5), firmwareDate);
        copy_if_wanted(u"", firmwareTime);
        copy_if_wanted(info.output("Chk"), checksum);
        copy_if_wanted(info.output("ConfigSwitches"), switches);
        copy_if_wanted(info.output("Serial"), serialNumber);
        copy_if_wanted(u"", fiscalMemoryNumber);
        return 0;
    });
}

int32_t Harvin_TZA::getCurRecTotal(std::u16string& buffer) {
    return offline_on_failure([&] {
        MemberAnswer receipt = myFP.call("CMD_76_0_0", {text(u"T")});
        if (receipt.Result != 0) return receipt.Result;
        if (read_decimal(receipt.output("FT_Opened")) == 0) {
            buffer = u"0";
        } else {
            int64_t due = int64_t{read_decimal(receipt.output("Amount"))} - read_decimal(receipt.output("Tender"));
            buffer = decimal_text(fpToOPOSCur(clamp_to_int32(due), printerDecimals));
        }
        return 0;
    });
}

int32_t Harvin_TZA::getDayTotal(std::u16string& buffer) {
    return offline_on_failure([&] {
        MemberAnswer day = myFP.call("CMD_65_0_0", {text(u"0")});
        if (day.Result != 0) return day.Result;
        buffer = decimal_text(groups_sum(*this, day, "TotA", kGroups, printerDecimals));
        return 0;
    });
}

void Harvin_TZA::Release() {
    if (!myFP) return;
    // The link belongs to the server object: close it before letting go.
    try {
        myFP.call("CLOSE_CONNECTION");
    } catch (const ServerCallFailed&) {
    }
    myFP.reset();
}

int32_t Harvin_TZA::getAdditionalDayInfo(std::u16string* cash, std::u16string* credit, std::u16string* debit,
                                         std::u16string* cheque, std::u16string* payment1, std::u16string* payment2,
                                         std::u16string* payment3, std::u16string* payment4,
                                         std::u16string* closureNumber, std::u16string* receiptNumber) {
    return offline_on_failure([&] {
        MemberAnswer day = myFP.call("CMD_110_0");
        if (day.Result != 0) return day.Result;
        std::array<std::u16string*, 10> buffers{cash,     credit,   debit,    cheque,        payment1,
                                                payment2, payment3, payment4, closureNumber, receiptNumber};
        for (size_t i = 0; i < buffers.size(); ++i) copy_if_wanted(day.outputs[i], buffers[i]);
        return 0;
    });
}

void Harvin_TZA::parseStringsForPrint(std::u16string_view, std::u16string_view, std::u16string_view) {}

int32_t Harvin_TZA::getTotalizerGrossReceipt(int32_t group, std::u16string& buffer) {
    return offline_on_failure([&] {
        MemberAnswer receipt = myFP.call("CMD_103_0_0");
        if (receipt.Result != 0) return receipt.Result;
        int64_t amount = 0;
        if (!group_amount(*this, receipt, "TaxA", group, kGroups, printerDecimals, amount)) return kIllegal;
        buffer = decimal_text(amount);
        return 0;
    });
}

int32_t Harvin_TZA::getTotalizerGrossDay(int32_t group, std::u16string& buffer) {
    return offline_on_failure([&] {
        MemberAnswer day = myFP.call("CMD_65_0_0", {text(u"0")});
        if (day.Result != 0) return day.Result;
        int64_t amount = 0;
        if (!group_amount(*this, day, "TotA", group, kGroups, printerDecimals, amount)) return kIllegal;
        buffer = decimal_text(amount);
        return 0;
    });
}

int32_t Harvin_TZA::getTotalizerGrossGrand(int32_t group, std::u16string& buffer) {
    return offline_on_failure([&] {
        MemberAnswer totals;
        if (int32_t result = totals_since_first_closure(*this, myFP, "CMD_114_2", totals); result != 0) return result;
        int64_t amount = 0;
        if (!group_amount(*this, totals, "TotA", group, kGroups, printerDecimals, amount)) return kIllegal;
        buffer = decimal_text(amount);
        return 0;
    });
}

int32_t Harvin_TZA::getTotalizerNetReceipt(int32_t group, std::u16string& buffer) {
    return offline_on_failure([&] {
        MemberAnswer receipt = myFP.call("CMD_103_0_0");
        if (receipt.Result != 0) return receipt.Result;
        int64_t gross = 0;
        if (!group_amount(*this, receipt, "TaxA", group, kGroups, printerDecimals, gross)) return kIllegal;
        buffer = decimal_text(getNetPrice(gross, taxVal[group - 1], printerDecimals));
        return 0;
    });
}

int32_t Harvin_TZA::getTotalizerNetDay(int32_t group, std::u16string& buffer) {
    return offline_on_failure([&] {
        MemberAnswer vat = myFP.call("CMD_65_0_0", {text(u"1")});
        if (vat.Result != 0) return vat.Result;
        MemberAnswer gross = myFP.call("CMD_65_0_0", {text(u"0")});
        if (gross.Result != 0) return gross.Result;
        int64_t vatAmount = 0, grossAmount = 0;
        if (!group_amount(*this, vat, "TotA", group, kGroups, printerDecimals, vatAmount)) return kIllegal;
        group_amount(*this, gross, "TotA", group, kGroups, printerDecimals, grossAmount);
        buffer = decimal_text(grossAmount - vatAmount);
        return 0;
    });
}

int32_t Harvin_TZA::getTotalizerNetGrand(int32_t group, std::u16string& buffer) {
    return offline_on_failure([&] {
        MemberAnswer totals;
        if (int32_t result = totals_since_first_closure(*this, myFP, "CMD_114_4", totals); result != 0) return result;
        int64_t amount = 0;
        if (!group_amount(*this, totals, "NetA", group, kGroups, printerDecimals, amount)) return kIllegal;
        buffer = decimal_text(amount);
        return 0;
    });
}

int32_t Harvin_TZA::getGrandTotal(std::u16string& buffer) {
    return offline_on_failure([&] {
        MemberAnswer totals;
        if (int32_t result = totals_since_first_closure(*this, myFP, "CMD_114_2", totals); result != 0) return result;
        grand_total_text(*this, totals, "TotA", kGroups, printerDecimals, buffer);
        return 0;
    });
}

int32_t Harvin_TZA::customCMD(int32_t command, std::u16string& buffer, int32_t capacity) {
    return offline_on_failure([&] {
        if (command == kDrawerCommand) {
            bool drawerOpen = false;
            int32_t result = fresh_status_bit(myFP, 1, 5, drawerOpen);
            if (result == 0) copy_bounded(drawerOpen ? u"1" : u"0", buffer, capacity);
            return result;
        }
        MemberAnswer answer = myFP.call("CUSTOM_CMD", {VARIANT(command)}, {buffer});
        if (!answer.flag) return kAdapterRefused;
        if (!answer.output("OUTPUT_STR").empty()) copy_bounded(answer.output("OUTPUT_STR"), buffer, capacity);
        return 0;
    });
}

int32_t Harvin_TZA::refund(std::u16string_view description, int32_t group, int64_t amount) {
    std::u16string price;
    formatNumber(-amount, printerDecimals, price);
    return offline_on_failure([&] {
        return myFP
            .call("CMD_49_0_11",
                  {text(std::u16string(description)), text(tax_letter(group)), text(price), text(u"1.000"), text(u"")})
            .Result;
    });
}

int32_t Harvin_TZA::checkHealth(int32_t level) { return health_check_result(level); }

int32_t Harvin_TZA::getCoverStatus(bool& coverOpen) {
    return offline_on_failure([&] { return fresh_status_bit(myFP, 0, 6, coverOpen); });
}

int32_t Harvin_TZA::getRecPaperEmptyStatus(bool& paperEmpty) {
    return offline_on_failure([&] { return fresh_status_bit(myFP, 2, 0, paperEmpty); });
}

int32_t Harvin_TZA::getRecPaperNearEndStatus(bool& paperNearEnd) {
    return offline_on_failure([&] { return fresh_status_bit(myFP, 2, 1, paperNearEnd); });
}

bool Harvin_TZA::getTrainingModeStatus() {
    return false_on_failure([&] { return !bit_state(myFP, 5, 3); });
}

int32_t Harvin_TZA::resetFiscPrinter() {
    clear_adjustments();
    return offline_on_failure([&] {
        if (int32_t result = myFP.call("CMD_74_0_1").Result; result != 0) return result;
        if (int32_t stop = first_matching_rule(myFP, kResetRules); stop != 0) return stop;
        if (bit_state(myFP, 2, 5)) {
            myFP.call("CMD_39_0_0");
            return 0;
        }
        if (!bit_state(myFP, 2, 3)) return 0;
        if (myFP.call("CMD_60_0_0").Result == 0) return 0;
        if (myFP.call("CMD_56_0_0").Result == 0) return 0;
        // Pays the rest, then closes.
        if (myFP.call("CMD_53_0_1").Result != 0) return 208;
        myFP.call("CMD_56_0_0");
        return 0;
    });
}

bool Harvin_TZA::checkConnectionStatus() {
    return false_on_failure([&] { return any_status_bit_set(myFP); });
}

}  // namespace korvel::marlune
