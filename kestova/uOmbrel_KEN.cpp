// The Kenya adapter: connection, status verdicts, receipts, sales, payments and raw commands.
#include "kestova/uOmbrel_KEN.h"

#include <functional>
#include <termios.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "kestova/adapter_steps.h"
#include "kestova/KMathTools.h"
#include "kestova/amount_text.h"
#include "kestova/printer_text.h"
#include "opos/adapter_results.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"
#include "platform/serial/termios_dcb.h"

namespace korvel::kestova {

namespace {

// Carries out receipt, payment, status and raw command calls by turning them into numbered
// commands on one driver object, myFP. initPrinter has to come first: it makes and opens the
// driver and reads the decimals with which later amounts are written. A discount or surcharge
// waits in shared fields until sell or subtotal sends it, and is dropped once the printer has
// booked it or the receipt ends. Status questions read the bits of the driver's last answer, so a
// command 74 goes out first where fresh bits matter.
constexpr int32_t kSerialLine = 1;
constexpr TPinterInfo kOmbrel{3, 5};


// Whether the serial port can run at this speed.
bool baud_rate_supported(int32_t baudRate) {
    if (baudRate <= 0) return false;
    serial::DCB dcb;
    dcb.BaudRate = static_cast<uint32_t>(baudRate);
    // The conversion runs against a scratch termios, so an unsupported speed is found without
    // opening or changing a port.
    termios t{};
    return serial::dcb_to_termios(dcb, t);
}

bool blank_or_control(char16_t c) { return c <= u' '; }

// Empty once blanks and control characters at both ends are dropped.
bool empty_when_trimmed(const std::u16string& text) {
    for (char16_t c : text)
        if (!blank_or_control(c)) return false;
    return true;
}

// A payment answer's amount as OPOS currency: an optional sign, digits and at most one "."
// between them, rounded to four decimals with halves to the even neighbour. Throws for a text
// that is no such number.
int64_t answered_amount(const std::string& text) {
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    int64_t whole = 0;
    std::string fraction;
    bool digits = false, point = false;
    // Digits before the point are accepted only while whole is at most 92233720368546, so that
    // neither the next digit nor the later scaling by 10000, with a carry from rounding, can
    // overflow. Digits after the point are collected as text and have no such limit.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9' && (point || whole <= (INT64_MAX / 10000 - 9) / 10)) {
            digits = true;
            if (point)
                fraction.push_back(c);
            else
                whole = whole * 10 + (c - '0');
        } else {
            throw std::invalid_argument("'" + text + "' is not a valid floating point value");
        }
    }
    // Catches an empty text, a lone sign and a lone point, which pass the loop without a digit.
    if (!digits) throw std::invalid_argument("'" + text + "' is not a valid floating point value");
    // Padding to five places guarantees four digits to keep and one to judge the rounding by: "5"
    // becomes "50000", which gives 5000 ten-thousandths.
    fraction.resize(std::max<size_t>(fraction.size(), 5), '0');
    int64_t ten_thousandths = std::stoll(fraction.substr(0, 4));
    const char first_dropped = fraction[4];
    const bool more_dropped = fraction.find_first_not_of('0', 5) != std::string::npos;
    // 12.34565 keeps 3456, which is even, so the exact half is dropped and 123456 results;
    // 12.34575 keeps 3457, which is odd, and gives 123458. 12.345651 is more than a half and
    // rounds up. 0.99996 carries to 10000 ten-thousandths, which the sum below turns into 1.0000.
    if (first_dropped > '5' || (first_dropped == '5' && (more_dropped || ten_thousandths % 2 == 1))) ++ten_thousandths;
    const int64_t magnitude = whole * 10000 + ten_thousandths;
    return negative ? -magnitude : magnitude;
}

// The verdict of the status bytes: the first row that holds gives its code.
struct StatusVerdict {
    uint8_t byte;
    uint8_t bit;
    // The state of the bit that makes the row hold: {5, 4, false, 208} gives 208 as long as bit 4
    // of byte 5 is clear.
    bool when_set;
    int32_t code;
};

// Order decides when several rows hold: with bit 4 of byte 5 clear and bit 0 of byte 2 set, the
// second row gives 208 and the 203 further down is not reached.
constexpr std::array<StatusVerdict, 20> kStatusVerdicts{{
    {5, 5, true, 208}, {5, 4, false, 208}, {5, 2, true, 208}, {5, 1, false, 208}, {5, 0, true, 208},
    {4, 5, true, 208}, {4, 4, true, 208},  {4, 2, false, 208}, {4, 1, false, 208}, {4, 0, true, 208},
    {2, 0, true, 203}, {1, 4, true, 208},  {1, 3, true, 209}, {1, 1, true, 207},  {1, 0, true, 207},
    {0, 5, true, 106}, {0, 4, true, 208},  {0, 2, true, 209}, {0, 1, true, 106},  {0, 0, true, 106},
}};

// The verdict of resetFiscPrinter before it touches an open receipt.
constexpr std::array<StatusVerdict, 13> kResetVerdicts{{
    {5, 4, false, 208}, {5, 2, true, 208}, {5, 1, false, 208}, {5, 0, true, 208}, {0, 4, true, 208},
    {1, 4, true, 208},  {4, 4, true, 208}, {4, 2, false, 208}, {4, 1, false, 208}, {4, 0, true, 208},
    {2, 0, true, 203},  {0, 2, true, 209}, {1, 3, true, 209},
}};

}  // namespace

TOmbrel_KEN::TOmbrel_KEN(KenyaDriverFactory factory) : factory_(std::move(factory)) {}

TOmbrel_KEN::~TOmbrel_KEN() { dropDriver(); }

// Does nothing without a driver, so Release, the destructor and initPrinter can each call it
// without asking whether one exists.
void TOmbrel_KEN::dropDriver() {
    if (!myFP) return;
    myFP->CLOSE_CONNECTION();
    myFP.reset();
}

// False also when no driver exists, which a test for a clear bit cannot tell from a real clear
// bit; checkStatus returns before its table in that case.
bool TOmbrel_KEN::bit(int byte, int bit) const { return myFP && myFP->GET_BIT_STATE(byte, bit); }

std::string TOmbrel_KEN::taxLetter(int32_t tax) {
    // 1 gives "A", 3 gives "C" and 6 gives "F". The empty string for other numbers is what sell,
    // refund and subtotalWithCorrectionInVatGroup test to refuse the call before a command is
    // sent.
    if (tax < 1 || tax > 6) return {};
    return std::string(1, static_cast<char>('A' + tax - 1));
}

std::u16string TOmbrel_KEN::signedAmountText(int64_t amount) {
    std::u16string text;
    formatNumber(Currency{amount < 0 ? Negated(amount) : amount}, printerDecimals, text);
    return amount < 0 ? u"-" + text : text;
}

std::string TOmbrel_KEN::amountText(int64_t amount) {
    std::u16string text;
    formatNumber(Currency{amount}, printerDecimals, text);
    return narrow(text);
}

int32_t TOmbrel_KEN::Open() { return 0; }

void TOmbrel_KEN::set_wait_limit(const rtl::WaitLimit& limit) {
    // Kept as well as passed on, because initPrinter makes a new driver each time and hands it
    // this stored limit before opening the connection.
    wait_limit_ = limit;
    if (myFP) myFP->set_wait_limit(limit);
}

int32_t TOmbrel_KEN::Release() {
    dropDriver();
    return 0;
}

// A refused connection type or speed leaves the present driver in use. Past that check the old
// driver is gone whatever follows, and the new one stays in myFP even when opening it or its first
// command fails.
int32_t TOmbrel_KEN::initPrinter(int32_t connType, int32_t comPort, int32_t baudRate, const std::u16string&,
                                 int32_t) {
    // Only a serial line at a speed the port can run; anything else is refused before a port is touched.
    if (connType != kSerialLine || !baud_rate_supported(baudRate)) return kRefused;
    dropDriver();
    myFP = factory_(comPort, baudRate);
    myFP->set_wait_limit(wait_limit_);
    myFP->set_printer_info(kOmbrel);
    myFP->set_AccelerateComPort(true);
    if (!myFP->OPEN_CONNECTION()) {
        myFP->SetLastErrorCode(opos::kExchangeFailed);
        return kFailure;
    }
    std::string multiplier, decimals, currency, enabled, a, b, c, d;
    if (myFP->CMD_83_1_0(multiplier, decimals, currency, enabled, a, b, c, d) != 0) return kFailure;
    // Amount texts and scaling depend on printerDecimals, so an answer that is no whole number
    // from 0 to 9 ends the claim before decimals or taxes are changed.
    const std::optional<int64_t> places = read_whole(decimals);
    if (!places || *places < 0 || *places > 9) return -1;
    printerDecimals = static_cast<int32_t>(*places);
    fillTaxes(from_printer(enabled), from_printer(a), from_printer(b), from_printer(c), from_printer(d), u"", u"",
              u"", u"");
    // Adjustments held from before this connection must not reach the first sale made on it.
    clearAdjustments();
    return 0;
}

// Sends nothing itself, so a caller that wants the present state runs a command such as
// checkConnectionStatus first. The five flags are filled before the verdict is looked up and hold
// also when a code other than 0 is returned.
int32_t TOmbrel_KEN::checkStatus(TOPOSStatus& status) {
    status.fill(0);
    if (!myFP) return 0;
    status[0] = bit(1, 5) ? 1 : 0;
    status[1] = bit(2, 2) ? 1 : 0;
    status[2] = bit(2, 4) ? 1 : 0;
    status[3] = bit(4, 4) ? 1 : 0;
    status[4] = bit(4, 3) ? 1 : 0;
    for (const StatusVerdict& v : kStatusVerdicts)
        if (bit(v.byte, v.bit) == v.when_set) return v.code;
    return 0;
}

bool TOmbrel_KEN::checkConnectionStatus() {
    std::string s[6];
    return myFP->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]) == 0;
}

// Level 2 adds raw command 71 once command 74 has succeeded. The outcome of 71 is not looked at,
// so the result is that of command 74 at both levels.
int32_t TOmbrel_KEN::checkHealth(int32_t Level) {
    if (Level != 1 && Level != 2) return kRefused;
    std::string s[6];
    const int32_t result = myFP->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]);
    if (Level == 2 && result == 0) {
        std::u16string none, answer;
        myFP->CUSTOM_CMD_1(71, none, answer);
    }
    return result;
}

int32_t TOmbrel_KEN::openNonFiscalReceipt() {
    std::string all;
    return myFP->CMD_38_0_0(all);
}

int32_t TOmbrel_KEN::printNonFiscalText(const std::u16string& myText) {
    // guarded turns an exception, such as one from the text conversion, into the code given as its
    // first argument.
    return guarded(-1, [&] { return myFP->CMD_42_0_0(to_printer(myText)); });
}

int32_t TOmbrel_KEN::closeNonFiscalReceipt() {
    return guarded(-1, [&] {
        std::string all;
        return myFP->CMD_39_0_0(all);
    });
}

int32_t TOmbrel_KEN::openFiscalReceipt(int32_t opNum, const std::u16string& pwd, int32_t place, bool invoice) {
    // The ranges are tested before the invoice flag, so operator 17 gives kFailure even when an
    // invoice is asked for.
    if (opNum < 1 || opNum > 16 || place < 1 || place > 99999) return kFailure;
    if (invoice) return kRefused;
    std::string all, fiscal;
    return myFP->CMD_48_0_0(std::to_string(opNum), to_printer(pwd), std::to_string(place), all, fiscal);
}

int32_t TOmbrel_KEN::printFiscalText(const std::u16string& myText) {
    return guarded(kFailure, [&] {
        // The first line that fails ends the loop with its code; the lines before it have already
        // gone to the printer.
        for (const std::u16string& line : lines_of(myText))
            if (const int32_t result = myFP->CMD_54_0_0(to_printer(line)); result != 0) return result;
        return 0;
    });
}

int32_t TOmbrel_KEN::sell(std::u16string_view myText, int32_t tax, int64_t price, int32_t qty,
                          std::u16string_view) {
    return guarded(kFailure, [&] {
        std::u16string quantity;
        formatNumber(static_cast<int64_t>(qty), 3, quantity);
        // The texts are made before a command is chosen, so a conversion that throws leaves the
        // printer untouched and the adjustment held.
        const std::string text = to_printer(myText), letter = taxLetter(tax), priceText = narrow(signedAmountText(price));
        const std::string adjustment = narrow(signedAmountText(adjustmentSellVal));
        if (letter.empty()) return kRefused;
        int32_t result = 0;
        // Form 49_1_10 takes an amount and 49_2_10 a percentage. Discount and surcharge share a
        // form and nothing else in the call tells them apart, so adjustmentSellVal has to carry
        // the sign.
        switch (adjustmentSellType) {
        case 0: result = myFP->CMD_49_0_10(text, letter, priceText, narrow(quantity)); break;
        case opos::FPTR_AT_AMOUNT_DISCOUNT:
        case opos::FPTR_AT_AMOUNT_SURCHARGE: result = myFP->CMD_49_1_10(text, letter, priceText, narrow(quantity), adjustment); break;
        case opos::FPTR_AT_PERCENTAGE_DISCOUNT:
        case opos::FPTR_AT_PERCENTAGE_SURCHARGE: result = myFP->CMD_49_2_10(text, letter, priceText, narrow(quantity), adjustment); break;
        default: return kRefused;
        }
        // A sale not booked keeps its adjustment for the sale made again.
        if (result != 0) return result;
        finishSale();
        return 0;
    });
}

// The text line only prints: a failure of it does not undo what the printer booked before it.
void TOmbrel_KEN::finishSale() {
    // The text is taken out and the type and value are cleared before anything is printed, so a
    // text line that fails cannot leave the adjustment behind for the next sale.
    const std::u16string text = std::exchange(adjustmentDescription, {});
    adjustmentSellType = 0;
    adjustmentSellVal = 0;
    if (!empty_when_trimmed(text)) printFiscalText(text);
}

void TOmbrel_KEN::finishSubtotal() {
    const std::u16string text = std::exchange(adjustmentSubTotalDescription, {});
    adjustmentSubTotalType = 0;
    adjustmentSubTotalVal = 0;
    if (!empty_when_trimmed(text)) printFiscalText(text);
}

// sell and subtotal keep the adjustment when their command gives a nonzero result. For a step that
// the printer booked although its answer was lost, this does the part they skipped; without it the
// same adjustment would go out again with the next call.
void TOmbrel_KEN::carriedOutAfterLoss(opos::Effect effect) {
    if (effect == opos::Effect::Sale) finishSale();
    if (effect == opos::Effect::Adjustment) finishSubtotal();
}

// Books the refund with the command that sell uses without an adjustment, for quantity one at the
// negated price. A held sale adjustment is neither sent nor cleared.
int32_t TOmbrel_KEN::refund(const std::u16string& myText, int32_t tax, int64_t price) {
    return guarded(kFailure, [&] {
        std::u16string priceText;
        formatNumber(Negated(price), printerDecimals, priceText);
        const std::string letter = taxLetter(tax);
        if (letter.empty()) return kRefused;
        const uint16_t system = rtl::ansi_code_page();
        return myFP->CMD_49_0_10(to_printer(myText, system), letter, to_printer(priceText, system), "1.000");
    });
}

int32_t TOmbrel_KEN::subtotal() {
    if (adjustmentSubTotalType == opos::FPTR_AT_COUPON_AMOUNT_DISCOUNT ||
        adjustmentSubTotalType == opos::FPTR_AT_COUPON_PERCENTAGE_DISCOUNT)
        return kRefused;
    return guarded(kFailure, [&] {
        const std::string adjustment = narrow(signedAmountText(adjustmentSubTotalVal));
        std::string sum, a, b, c, d, e;
        // Starts as kRefused so that a type without a case below is refused with no command sent
        // and its adjustment still held.
        int32_t result = kRefused;
        switch (adjustmentSubTotalType) {
        case 0: result = myFP->CMD_51_0_0(sum, a, b, c, d, e); break;
        case opos::FPTR_AT_AMOUNT_DISCOUNT:
        case opos::FPTR_AT_AMOUNT_SURCHARGE: result = myFP->CMD_51_0_2(adjustment, sum, a, b, c, d, e); break;
        case opos::FPTR_AT_PERCENTAGE_DISCOUNT:
        case opos::FPTR_AT_PERCENTAGE_SURCHARGE: result = myFP->CMD_51_0_1(adjustment, sum, a, b, c, d, e); break;
        default: break;
        }
        // A subtotal not printed keeps its adjustment for the call made again.
        if (result != 0) return result;
        finishSubtotal();
        return 0;
    });
}

int32_t TOmbrel_KEN::subtotalWithCorrectionInVatGroup(const std::u16string& description, int64_t amount,
                                                       int32_t VatInfo) {
    return guarded(kFailure, [&] {
        const std::string letter = taxLetter(VatInfo);
        if (letter.empty()) return kRefused;
        std::u16string magnitude;
        formatNumber(Currency{amount < 0 ? Negated(amount) : amount}, printerDecimals, magnitude);
        std::u16string answer;
        // At most 40 UTF-16 units of description, a tab, then the group letter directly before the
        // amount, so group 2 starts the second part with "B". The sign is gone by now: 25000 and
        // -25000 send the same text.
        std::u16string data = description.substr(0, 40) + u"\t" + from_printer(letter) + magnitude;
        return myFP->CUSTOM_CMD_1(55, data, answer) ? 0 : -1;
    });
}

int32_t TOmbrel_KEN::total(std::u16string_view, std::u16string_view paidMode, int64_t amount,
                           int64_t& retAmount) {
    return guarded(kFailure, [&] {
        // Only mode "1" is translated; other modes reach the printer as the caller gave them.
        const std::string code = paidMode == u"1" ? std::string("P") : to_printer(paidMode);
        std::string paidCode, amountOut;
        int32_t result = myFP->CMD_53_0_0(code, amountText(amount), paidCode, amountOut);
        if (result != 0) return result;
        // "F" is a failure even though the command itself succeeded. The amount is still read
        // afterwards, so an "F" with an amount that is no number throws and gives kFailure in
        // place of -1.
        if (paidCode == "F") result = -1;
        retAmount = answered_amount(amountOut);
        // "R" with "1.50" hands back -15000, another code with "1.50" hands back 15000.
        if (paidCode == "R") retAmount = -retAmount;
        return result;
    });
}

int32_t TOmbrel_KEN::closeFiscalReceipt() {
    return guarded(kFailure, [&] {
        std::string all, fiscal;
        const int32_t result = myFP->CMD_56_0_0(all, fiscal);
        // Cleared whether or not the closing succeeded, unlike cancelFiscalReceipt, which keeps
        // the adjustments when the cancel fails.
        clearAdjustments();
        return result;
    });
}

int32_t TOmbrel_KEN::cancelFiscalReceipt() {
    return guarded(kFailure, [&] {
        if (const int32_t result = myFP->CMD_60_0_0(); result != 0) return result;
        clearAdjustments();
        return 0;
    });
}

int32_t TOmbrel_KEN::cashInOut(int64_t amountInOut) {
    return guarded(kFailure, [&] {
        std::string exitCode, cash, inputs, outputs;
        return myFP->CMD_70_0_0(amountText(amountInOut), exitCode, cash, inputs, outputs);
    });
}

int32_t TOmbrel_KEN::setHeaderLine(int32_t textLine, const std::u16string& myText) {
    return guarded(kFailure, [&] { return myFP->CMD_43_0_0(std::to_string(textLine), to_printer(myText)); });
}

int32_t TOmbrel_KEN::printDuplicate() {
    return guarded(kFailure, [&] { return myFP->CMD_109_0_0("1"); });
}

int32_t TOmbrel_KEN::printClientInfo(const std::u16string&) { return kRefused; }

int32_t TOmbrel_KEN::parseStringsForPrint(const std::u16string&, const std::u16string&, int32_t) { return 0; }

int32_t TOmbrel_KEN::customCMD(int32_t cmd, const std::u16string& inputData, std::u16string& outputData) {
    constexpr int32_t kCoverQuery = 500;
    // This number is answered here and not sent to the printer. Command 74 refreshes the status
    // bits first, and outputData keeps its former text when that fails.
    if (cmd == kCoverQuery) {
        std::string s[6];
        const int32_t result = myFP->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]);
        if (result == 0) outputData = bit(1, 5) ? u"1" : u"0";
        return result;
    }
    std::u16string input = inputData;
    // CUSTOM_CMD_1 reports success as true, while the CMD methods report it as 0, so its result is
    // translated.
    return myFP->CUSTOM_CMD_1(cmd, input, outputData) ? 0 : -1;
}

// Goes step by step: a non-fiscal receipt is closed; a fiscal one is cancelled, failing that
// closed, and as a last resort paid and closed. The held adjustments are cleared only on the paths
// that end with 0.
int32_t TOmbrel_KEN::resetFiscPrinter() {
    return guarded(kFailure, [&] {
        std::string s[6];
        if (const int32_t result = myFP->CMD_74_0_1(s[0], s[1], s[2], s[3], s[4], s[5]); result != 0) return result;
        // The bits below are those of the answer to this command 74.
        const bool nonFiscalOpen = bit(2, 5), fiscalOpen = bit(2, 3);
        // Both open flags are saved above because command 39 further down brings a new answer and
        // with it new status bits. This table has no rows for 106 and 207, so conditions that
        // checkStatus reports with those codes do not stop the reset.
        for (const StatusVerdict& v : kResetVerdicts)
            if (bit(v.byte, v.bit) == v.when_set) return v.code;
        if (nonFiscalOpen) {
            std::string all;
            if (const int32_t result = myFP->CMD_39_0_0(all); result != 0) return result;
        }
        if (!fiscalOpen) {
            clearAdjustments();
            return 0;
        }
        // Only a printer that refused the cancel, or the closing, may get the next step: one whose
        // answer was lost may have carried it out, and a sale must never be booked.
        std::string all, fiscal;
        for (const auto& step : {std::function<int32_t()>([&] { return myFP->CMD_60_0_0(); }),
                                 std::function<int32_t()>([&] { return myFP->CMD_56_0_0(all, fiscal); })}) {
            const int32_t result = step();
            if (result == 0) {
                clearAdjustments();
                return 0;
            }
            if (myFP->answer_lost()) return result;
        }
        // Reached only when cancel and closing both failed and neither answer was lost. The
        // payment command goes out without a code or an amount, after which the closing is tried
        // once more.
        std::string paidCode, amountOut;
        if (const int32_t result = myFP->CMD_53_1_0(paidCode, amountOut); result != 0) return result;
        if (myFP->CMD_56_0_0(all, fiscal) != 0) return 208;
        clearAdjustments();
        return 0;
    });
}

}  // namespace korvel::kestova
