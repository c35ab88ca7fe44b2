// The printers that the OPOS devices drive, asked over the simulator's pseudo-terminal: the
// subtotal with an adjustment, the day's payments and the status of a fiscalised printer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plain_client.h"
#include "testing/frame_codec.h"
#include "testing/printer_simulator.h"

namespace korvel::testing {
namespace {

constexpr uint8_t kSyntaxError = 0xA1;   // status byte 0: syntax error and the general error bit

struct Answer {
    std::string data;
    Status status{};
};

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> items(1);
    for (char c : text) {
        if (c == ',') items.emplace_back();
        else items.back() += c;
    }
    return items;
}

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
        EXPECT_EQ(subtotal.status[0], 0x80);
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
