// The printers that the OPOS devices drive, asked over the simulator's pseudo-terminal: the
// subtotal with an adjustment, the day's payments and the status of a fiscalised printer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "answer_items.h"
#include "plain_client.h"
#include "testing/frame_codec.h"
#include "testing/printer_simulator.h"

namespace korvel::testing {
namespace {

struct Answer {
    std::string data;
    Status status{};
};

// A simulator of one model on a pseudo-terminal and the driver's end of it.
class OnTheLine {
public:
    explicit OnTheLine(const char* model) : sim_(model), client_(PlainClient::open_pty(sim_.start_pty())) {}

    // Sends one request frame and takes the answer frame apart: 01 LEN SEQ CMD data 04 status 05
    // checksum 03, LEN being the data length + 0x2B.
    Answer ask(uint8_t cmd, const std::string& data = "") {
        client_.send(request_frame(seq_, cmd, data));
        seq_ = seq_ == kLastSeq ? kFirstSeq : seq_ + 1;
        const std::vector<uint8_t> head = client_.read(2);
        if (head.size() < 2 || head[0] != kFrameStart || head[1] < kAnswerLenOffset) {
            ADD_FAILURE() << "no answer frame to command " << int{cmd};
            return {};
        }
        const size_t data_size = head[1] - kAnswerLenOffset;
        const std::vector<uint8_t> rest = client_.read(data_size + 15);
        if (rest.size() != data_size + 15 || rest[2 + data_size] != kStatusMark) {
            ADD_FAILURE() << "a broken answer frame to command " << int{cmd};
            return {};
        }
        Answer answer;
        answer.data.assign(rest.begin() + 2, rest.begin() + 2 + static_cast<std::ptrdiff_t>(data_size));
        std::memcpy(answer.status.data(), rest.data() + 3 + data_size, answer.status.size());
        return answer;
    }

private:
    PrinterSimulator sim_;
    PlainClient client_;
    uint8_t seq_ = kFirstSeq;
};

struct SubtotalCase {
    const char* data;       // flags and adjustment of command 51
    const char* subtotal;   // the adjusted sum of the receipt of 5.30
    const char* due;        // what a payment of 4.00 leaves due
};

struct PrinterCase {
    const char* model;
    const char* sale;            // a sale of 5.30 in tax group A
    const char* sale_b;          // a sale of 5.30 in tax group B
    size_t subtotal_items;       // the sum and the sums of the model's tax groups
};

const PrinterCase kBulgarian{"harvin", "Bread\t\xC0" "5.30", "Milk\t\xC1" "5.30", 9};
const PrinterCase kTanzania{"tanzania", "Bread\tA5.30", "Milk\tB5.30", 7};

int64_t cents(const std::string& amount) {
    const size_t point = amount.find('.');
    return std::stoll(amount.substr(0, point)) * 100 + std::stoll(amount.substr(point + 1));
}

class SubtotalAdjustment : public ::testing::TestWithParam<PrinterCase> {};

INSTANTIATE_TEST_SUITE_P(Models, SubtotalAdjustment, ::testing::Values(kBulgarian, kTanzania),
                         [](const auto& info) { return std::string(info.param.model); });

// Discounts and surcharges as amounts (";") and percentages (","), behind the print and display
// flags: the answer, what stays due and the day's sum follow the adjusted receipt.
TEST_P(SubtotalAdjustment, ChangesTheSumDueAndTheDaysTotals) {
    const SubtotalCase cases[] = {
        {"11;-0.50", "4.80", "D0.80"},
        {"01;+0.70", "6.00", "D2.00"},
        {"10,-10.00", "4.77", "D0.77"},
        {"00,20.00", "6.36", "D2.36"},
        {"11", "5.30", "D1.30"},
    };
    for (const SubtotalCase& c : cases) {
        SCOPED_TRACE(c.data);
        OnTheLine printer(GetParam().model);
        printer.ask(48, "1,0000,1");
        printer.ask(49, GetParam().sale);
        const Answer subtotal = printer.ask(51, c.data);
        EXPECT_EQ(subtotal.status[0], kNoError);
        const std::vector<std::string> items = split(subtotal.data);
        ASSERT_EQ(items.size(), GetParam().subtotal_items);
        EXPECT_EQ(items[0], c.subtotal);
        EXPECT_EQ(items[1], c.subtotal) << "tax group A holds the whole receipt";
        for (size_t group = 2; group < items.size(); ++group) EXPECT_EQ(items[group], "0.00") << group;
        EXPECT_EQ(printer.ask(53, "\tP+4.00").data, c.due);
        printer.ask(53, "\tP");
        printer.ask(56);
        EXPECT_EQ(split(printer.ask(65, "0").data)[0], c.subtotal) << "the day's sum of group A";
    }
}

TEST_P(SubtotalAdjustment, SharedOverTheTaxGroups) {
    OnTheLine printer(GetParam().model);
    printer.ask(48, "1,0000,1");
    printer.ask(49, GetParam().sale);
    printer.ask(49, GetParam().sale_b);
    const std::vector<std::string> items = split(printer.ask(51, "11,-10.00").data);
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0], "9.54") << "10.60 less 10%";
    EXPECT_EQ(cents(items[1]) + cents(items[2]), 954) << "the groups add up to the subtotal";
}

TEST_P(SubtotalAdjustment, AnAdjustmentThatIsNoNumberIsRefused) {
    OnTheLine printer(GetParam().model);
    printer.ask(48, "1,0000,1");
    printer.ask(49, GetParam().sale);
    for (const char* data : {"11;abc", "11,", "11;-"}) {
        const Answer refused = printer.ask(51, data);
        EXPECT_EQ(refused.status[0], kSyntaxError) << data;
        EXPECT_EQ(refused.data, "") << data;
    }
    EXPECT_EQ(split(printer.ask(51, "11").data)[0], "5.30") << "a refused adjustment leaves the receipt alone";
}

// Command 110: cash, credit, debit, cheque, the four further payment types, the closure and the
// receipt number. Paid in that order by P, N, D and C.
TEST(DayPayments, BulgarianPrinterAnswersTheDaysTakingsByPaymentType) {
    OnTheLine printer("harvin");
    EXPECT_EQ(printer.ask(110).data, "0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,13,11")
        << "closure 13 is the next one after the record's 12; 11 fiscal receipts";
    printer.ask(48, "1,0000,1");
    printer.ask(49, "Bread\t\xC0" "5.30");
    printer.ask(53, "\tP+1.00");
    printer.ask(53, "\tN+1.00");
    printer.ask(53, "\tD+2.00");
    EXPECT_EQ(printer.ask(53, "\tC+5.00").data, "R3.70");
    printer.ask(56);
    EXPECT_EQ(printer.ask(110).data, "1.00,1.00,2.00,1.30,0.00,0.00,0.00,0.00,13,12")
        << "the change is not takings";
    printer.ask(69, "0");
    EXPECT_EQ(printer.ask(110).data, "0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,14,12") << "the Z report starts a new day";
}

// Status byte 0 with the general error bit, byte 1 with "command not allowed in the current
// fiscal mode", byte 2 with "a fiscal receipt is opened".
constexpr uint8_t kGeneralError = 0x20;
constexpr uint8_t kNotAllowed = 0x02;
constexpr uint8_t kFiscalReceiptOpen = 0x08;

bool refused_in_this_mode(const Answer& answer) {
    return answer.data.empty() && (answer.status[0] & kGeneralError) && (answer.status[1] & kNotAllowed);
}

// The printers of the OPOS devices and the legacy line, each with a sale of 5.30 in group A.
struct ReceiptCase {
    const char* model;
    const char* sale;
};

const ReceiptCase kReceiptModels[] = {
    {"harvin", "Bread\t\xC0" "5.30"}, {"tanzania", "Bread\tA5.30"},        {"kenya", "Bread\tA5.30"},
    {"kenya_legacy", "Bread\tA5.30"},  {"sorvik_legacy", "Bread\tA5.30"},
};

class ReceiptRules : public ::testing::TestWithParam<ReceiptCase> {};

INSTANTIATE_TEST_SUITE_P(Models, ReceiptRules, ::testing::ValuesIn(kReceiptModels),
                         [](const auto& info) { return std::string(info.param.model); });

// Command 60 cancels the open fiscal receipt: its bit goes, nothing of it is booked, and the
// next program finds a printer without a receipt. A receipt is opened only when none is open.
TEST_P(ReceiptRules, CancelEndsTheReceiptAndOpeningTwiceIsRefused) {
    OnTheLine printer(GetParam().model);
    const Answer opened = printer.ask(48, "1,0000,1");
    EXPECT_EQ(opened.status[2] & kFiscalReceiptOpen, kFiscalReceiptOpen);
    printer.ask(49, GetParam().sale);
    const Answer again = printer.ask(48, "1,0000,1");
    EXPECT_TRUE(refused_in_this_mode(again)) << "a second receipt while one is open";
    EXPECT_EQ(again.status[2] & kFiscalReceiptOpen, kFiscalReceiptOpen) << "the first one stays open";
    EXPECT_TRUE(refused_in_this_mode(printer.ask(38))) << "nor a non-fiscal receipt";
    EXPECT_TRUE(refused_in_this_mode(printer.ask(69, "0"))) << "nor a Z report";

    const Answer cancelled = printer.ask(60);
    EXPECT_EQ(cancelled.status[0], kNoError);
    EXPECT_EQ(cancelled.status[2] & kFiscalReceiptOpen, 0) << "the receipt is gone";
    for (uint8_t cmd : {uint8_t{49}, uint8_t{53}, uint8_t{56}})
        EXPECT_TRUE(refused_in_this_mode(printer.ask(cmd, cmd == 49 ? GetParam().sale : cmd == 53 ? "\tP" : "")))
            << "no receipt for command " << int{cmd};

    const Answer next = printer.ask(48, "1,0000,1");
    EXPECT_EQ(next.status[0], kNoError) << "the next receipt opens";
    EXPECT_EQ(split(next.data).size(), 2u);
    EXPECT_EQ(split(next.data)[0], std::to_string(std::stoi(split(opened.data)[0]) + 1));
    printer.ask(49, GetParam().sale);
    printer.ask(53, "\tP");
    printer.ask(56);
    const std::string report = printer.ask(69, "2").data;
    const bool in_cents = std::string_view(GetParam().model).ends_with("_legacy");
    EXPECT_NE(report.find(in_cents ? "530" : "5.30"), std::string::npos) << report;
    EXPECT_EQ(report.find(in_cents ? "1060" : "10.60"), std::string::npos)
        << "only the closed receipt is in the day: " << report;
}

// Command 110: cash, credit, debit and cheque first, as the Parts of every model give them;
// paid by P, N, D and C.
TEST_P(ReceiptRules, DayPaymentsAreCashCreditDebitCheque) {
    OnTheLine printer(GetParam().model);
    printer.ask(48, "1,0000,1");
    printer.ask(49, GetParam().sale);
    printer.ask(53, "\tP+1.00");
    printer.ask(53, "\tN+1.00");
    printer.ask(53, "\tD+2.00");
    printer.ask(53, "\tC+5.00");
    printer.ask(56);
    const std::vector<std::string> day = split(printer.ask(110).data);
    ASSERT_GE(day.size(), 6u);
    const bool in_cents = std::string_view(GetParam().model).ends_with("_legacy");
    const std::vector<std::string> expected =
        in_cents ? std::vector<std::string>{"100", "100", "200", "130"}
                 : std::vector<std::string>{"1.00", "1.00", "2.00", "1.30"};
    EXPECT_EQ(std::vector<std::string>(day.begin(), day.begin() + 4), expected);
    EXPECT_EQ(day.size(), in_cents ? 6u : 10u) << "four (legacy) or eight payment forms, closure, receipt";
}

class ServiceCash : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Models, ServiceCash, ::testing::Values("harvin", "tanzania", "kenya"),
                         [](const auto& info) { return std::string(info.param); });

// Command 70, which PrintRecCash sends: the result letter, the cash in the drawer, and the day's
// service cash put in and taken out. The drawer holds the day's cash takings too.
TEST_P(ServiceCash, AnswersTheDrawerAndTheDaysCashInAndOut) {
    OnTheLine printer(GetParam());
    const char* const steps[][2] = {
        {"10.00", "P,10.00,10.00,0.00"},
        {"-3.50", "P,6.50,10.00,3.50"},
        {"-6.51", "F,6.50,10.00,3.50"},   // more than the drawer holds
    };
    for (const auto& [amount, answer] : steps) EXPECT_EQ(printer.ask(70, amount).data, answer) << amount;
    printer.ask(48, "1,0000,1");
    printer.ask(49, "Bread\tA5.30");
    printer.ask(53, "\tP+10.00");
    printer.ask(56);
    EXPECT_EQ(printer.ask(70, "0").data, "P,11.80,10.00,3.50") << "5.30 taken in cash, the change given back";
}

// Command 110's last field on the Kenya printer is the number of the next fiscal receipt.
TEST(DayPayments, KenyaEndsWithTheNextFiscalReceiptNumber) {
    OnTheLine printer("kenya");
    const std::string fiscal = split(printer.ask(48, "1,0000,1").data)[1];
    printer.ask(49, "Bread\tA5.30");
    printer.ask(53, "\tP");
    printer.ask(56);
    EXPECT_EQ(split(printer.ask(110).data)[9], std::to_string(std::stoi(fiscal) + 1));
}

// Command 55 of the Kenya printer: text, TAB, tax group and amount takes the amount off the
// group's sum, so a receipt with a refund line is paid and closed at what is left.
TEST(KenyaCorrection, TakesTheAmountOffItsGroup) {
    OnTheLine printer("kenya");
    printer.ask(48, "1,0000,1");
    printer.ask(49, "Bread\tA10.00");
    printer.ask(49, "Milk\tB2.00");
    EXPECT_EQ(printer.ask(55, "Return\tA3.00").status[0], kNoError);
    EXPECT_EQ(printer.ask(51, "11").data.substr(0, 15), "9.00,7.00,2.00,");
    EXPECT_EQ(printer.ask(53, "\tP+9.00").data, "R0.00");
    EXPECT_EQ(printer.ask(56).status[0], kNoError);
    EXPECT_EQ(printer.ask(65).data, "700,200,0,0,0,0") << "the day's sums in cents";
    EXPECT_EQ(printer.ask(55, "Return\tZ1.00").status[0] & kGeneralError, kGeneralError) << "no receipt, no group Z";
}

// Command 64: the Harvin and Kenya printers answer the result letter and the number of the last
// closure in one field, the Tanzania printer the number alone, then its six groups and the date.
TEST(LastClosure, FormsOfTheModels) {
    struct Case {
        const char* model;
        const char* before;   // field 0 before and after a Z report
        const char* after;
        size_t fields;
    } cases[] = {{"harvin", "P12", "P13", 10}, {"kenya", "P41", "P42", 10}, {"tanzania", "21", "22", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        OnTheLine printer(c.model);
        std::vector<std::string> closure = split(printer.ask(64, "0").data);
        ASSERT_EQ(closure.size(), c.fields);
        EXPECT_EQ(closure[0], c.before);
        EXPECT_EQ(closure.back().size(), 6u) << "DDMMYY";
        printer.ask(69, "0");
        closure = split(printer.ask(64, "0").data);
        ASSERT_EQ(closure.size(), c.fields);
        EXPECT_EQ(closure[0], c.after) << "the Z report is the last closure now";
    }
}

// Command 114 over a range of closures: result letter, closure, fiscal receipts, then the
// closures' totals (kind 1) or net sums (kind 2) by tax group. The range may reach past the
// last closure, as the grand totals ask for closures 1 to the last one plus one.
TEST(Closures, SumTheClosuresOfTheRange) {
    struct Case {
        const char* model;
        const char* sale;    // a sale in group A
        const char* gross;   // its amount, which holds the tax at the model's rate of A
        const char* net;
        size_t groups;       // the groups of the answer: A to H, A to F, A to E and the special tax
    } cases[] = {{"harvin", "\t\xC0" "1.20", "1.20", "1.00", 8},
                 {"tanzania", "\tA1.18", "1.18", "1.00", 6},
                 {"kenya", "\tA1.16", "1.16", "1.00", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        OnTheLine printer(c.model);
        const int closure = std::stoi(split(printer.ask(69, "0").data)[0]);
        EXPECT_EQ(printer.ask(114, "1,1," + std::to_string(closure - 1)).data, "F") << "no closure made in 1..";
        for (int receipt = 0; receipt < 2; ++receipt) {
            printer.ask(48, "1,0000,1");
            printer.ask(49, c.sale);
            printer.ask(53, "\tP");
            printer.ask(56);
        }
        printer.ask(69, "0");
        const std::vector<std::string> gross = split(printer.ask(114, "1,1," + std::to_string(closure + 2)).data);
        ASSERT_GE(gross.size(), 3 + c.groups);
        EXPECT_EQ(gross[0], "P");
        EXPECT_EQ(gross[1], std::to_string(closure + 1));
        EXPECT_EQ(gross[2], "2");
        EXPECT_EQ(cents(gross[3]), 2 * cents(c.gross));
        const std::vector<std::string> net = split(printer.ask(114, "1,2," + std::to_string(closure + 2)).data);
        ASSERT_GE(net.size(), 3 + c.groups);
        EXPECT_EQ(cents(net[3]), 2 * cents(c.net));
        EXPECT_EQ(split(printer.ask(114, std::to_string(closure + 1) + ",1").data)[2], "2") << "one closure";
    }
}

// Command 103: whether a sale can be voided, the open receipt's sums by tax group and, on the
// Harvin printer, the invoice mark and number.
TEST(ReceiptGroups, FollowTheOpenReceipt) {
    struct Case {
        const char* model;
        const char* sale;
        size_t fields;   // can void, the groups (Kenya: A to E and the special tax), invoice mark and number
    } cases[] = {{"harvin", "\t\xC1" "2.50", 11}, {"tanzania", "\tB2.50", 7}, {"kenya", "\tB2.50", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        OnTheLine printer(c.model);
        std::vector<std::string> receipt = split(printer.ask(103).data);
        ASSERT_GE(receipt.size(), c.fields);
        EXPECT_EQ(receipt[0], "0");
        printer.ask(48, "1,0000,1");
        printer.ask(49, c.sale);
        receipt = split(printer.ask(103).data);
        ASSERT_GE(receipt.size(), c.fields);
        EXPECT_EQ(receipt[0], "1");
        EXPECT_EQ(receipt[1], "0.00");
        EXPECT_EQ(receipt[2], "2.50");
    }
    OnTheLine harvin("harvin");
    const std::string fiscal = split(harvin.ask(48, "1,1,1,I").data)[1];
    const std::vector<std::string> invoice = split(harvin.ask(103).data);
    EXPECT_EQ(invoice[9], "1") << "an invoice";
    EXPECT_EQ(invoice[10], fiscal);
}

class FiscalisedStatus : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Models, FiscalisedStatus, ::testing::Values("harvin", "tanzania", "kenya"),
                         [](const auto& info) { return std::string(info.param); });

// A fiscalised printer that is idle: tax number (4.1), serial and fiscal-memory numbers (4.2),
// fiscal memory formatted (5.1), fiscal mode (5.3), tax rates entered (5.4); no error bit, no
// fiscal-memory fault (4.0, 4.4, 4.5, 5.0, 5.2, 5.5).
TEST_P(FiscalisedStatus, StatusCommandShowsAFiscalisedPrinter) {
    OnTheLine printer(GetParam());
    for (const char* option : {"", "X"}) {
        const Status status = printer.ask(74, option).status;
        EXPECT_EQ(status[0], 0x80) << option;
        EXPECT_EQ(status[1], 0x80) << option;
        EXPECT_EQ(status[4] & 0x06, 0x06) << option;
        EXPECT_EQ(status[4] & 0x31, 0x00) << option;
        EXPECT_EQ(status[5] & 0x1A, 0x1A) << option;
        EXPECT_EQ(status[5] & 0x25, 0x00) << option;
    }
    const Status after_receipt_opened = printer.ask(48, "1,0000,1").status;
    EXPECT_EQ(after_receipt_opened[4] & 0x06, 0x06) << "the other answers carry them too";
    EXPECT_EQ(after_receipt_opened[5] & 0x1A, 0x1A);
}

}  // namespace
}  // namespace korvel::testing
