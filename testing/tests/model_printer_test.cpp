// The Harvin record played by the model printer: receipts, reports and reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "answer_items.h"
#include "played_model.h"

namespace korvel::testing {
namespace {

// Plays Harvin requests one at a time through send and checks the answer text together with the
// status bytes. The fixture owns the PlayedModel and googletest builds a new fixture for each
// test, so receipt 345 and closure 13 are the starting point again in the next one. Within a test
// the order of requests matters: a receipt is opened, sold to, paid and closed, and the day's
// sums, the reports and the journal are then read from the state this left behind.
class HarvinPrinterTest : public ::testing::Test {
protected:
    Reply send(uint8_t cmd, std::string data = "") { return printer_.send(cmd, std::move(data)); }
    PlayedModel printer_{"harvin"};
};

TEST_F(HarvinPrinterTest, FiscalReceipt) {
    Reply open = send(0x30, "1,0000,1");
    EXPECT_EQ(open.data, "345,12");
    EXPECT_EQ(open.status[2], 0x88);
    // The literal is split after \xC0 because a hex escape swallows the hex digits that follow it;
    // unsplit, the 1 of the price would become part of the escape.
    EXPECT_EQ(send(0x31, "Bread\n2 pieces\t\xC0" "1.20*2").data, "P");
    EXPECT_EQ(send(0x31, "\t3\t0.50").data, "P");               // a department sale, booked to A
    EXPECT_EQ(send(0x31, "\tB1.00,-10.00").data, "P");          // 10% off
    EXPECT_EQ(send(0x31, "\t\x82" "0.20;-0.10").data, "P");     // printer's own letter for C, 0.10 off
    // Group A holds 1.20 * 2 + 0.50 = 2.90, B 1.00 less 10% = 0.90 and C 0.20 - 0.10 = 0.10, which
    // makes 3.90 in total.
    EXPECT_EQ(send(0x33, "10").data, "3.90,2.90,0.90,0.10,0.00,0.00,0.00,0.00,0.00");
    // D leads the sum still due, 3.90 - 2.00 = 1.90, and R the change, 5.00 - 1.90 = 3.10.
    EXPECT_EQ(send(0x35, "\tP+2.00").data, "D1.90");
    EXPECT_EQ(send(0x35, "\tD+5.00").data, "R3.10");
    const Reply close = send(0x38);
    // Closing repeats the counters given at opening; the next opening shows them moved on by one.
    EXPECT_EQ(close.data, "345,12");
    EXPECT_EQ(close.status[2], 0x80);
    EXPECT_EQ(send(0x30, "1,0000,1").data, "346,13");
    EXPECT_EQ(send(0x35, "\tP").data, "R0.00") << "a payment without amount pays the rest";
}

TEST_F(HarvinPrinterTest, SaleWithUnitOfMeasureCountsItsQuantity) {
    send(0x30, "1,0000,1");
    EXPECT_EQ(send(0x31, "Milk\t\xC0" "0.80*2.000#kg").data, "P");
    EXPECT_EQ(send(0x33).data.substr(0, 9), "1.60,1.60");
}

TEST_F(HarvinPrinterTest, NonFiscalReceipt) {
    const Reply open = send(0x26);
    EXPECT_EQ(open.data, "345,0");
    EXPECT_EQ(open.status[2], 0xA0);
    const Reply text = send(0x2A, "Hello");
    EXPECT_EQ(text.data, "");
    EXPECT_EQ(text.status[2], 0xA0);
    const Reply close = send(0x27);
    EXPECT_EQ(close.data, "345");
    EXPECT_EQ(close.status[2], 0x80);
}

TEST_F(HarvinPrinterTest, StatusOnlyAnswersFollowSetStatus) {
    // Byte 2 differs from the idle 0x80, so an answer that ignored set_status would fail here.
    const Status status{0x80, 0x80, 0x81, 0x80, 0x80, 0x80};
    printer_.set_status(status);
    for (uint8_t cmd : {uint8_t{0x4A}, uint8_t{0x2C}, uint8_t{0x2D}}) {
        const Reply reply = send(cmd);
        EXPECT_EQ(reply.kind, Reply::Kind::Answer);
        EXPECT_EQ(reply.data, "");
        EXPECT_EQ(reply.status, status);
    }
}

constexpr char kNoSums[] = "0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00";

struct Read {
    uint8_t cmd;
    std::string data;
    std::string answer;
};

// What a fresh printer answers to the reads of enabling and to an X report.
TEST_F(HarvinPrinterTest, ReadsOfAFreshPrinter) {
    const Read reads[] = {
        {0x41, "0", kNoSums},
        {0x41, "1", kNoSums},
        {0x44, "", "1800"},
        {0x45, "2", std::string("13,0.00,") + kNoSums},
        {0x4C, "T", "0,0,0,0"},
        {0x53, "", "2,2,BGN,11110000,20.00,20.00,9.00,0.00,0.00,0.00,0.00,0.00"},
    };
    // One printer answers the whole table in order, so the X report in it must leave the later
    // reads unchanged.
    for (const Read& read : reads) {
        const Reply reply = send(read.cmd, read.data);
        EXPECT_EQ(reply.data, read.answer) << int{read.cmd} << " " << read.data;
        EXPECT_EQ(reply.status[0], kNoError) << int{read.cmd};
    }
}

TEST_F(HarvinPrinterTest, ReceiptStateAndDaySumsFollowTheReceipts) {
    send(0x30, "1,0000,1");
    send(0x31, "\t\xC0" "1.20");
    send(0x31, "\t\xC1" "0.80*2");
    // The sums here are in cents: 1.20 + 0.80 * 2 = 2.80 over two sales, with the sum paid as the
    // last item.
    EXPECT_EQ(send(0x4C, "T").data, "1,2,280,0");
    send(0x35, "\tP+2.00");
    EXPECT_EQ(send(0x4C, "T").data, "1,2,280,200");
    EXPECT_EQ(send(0x41, "0").data, kNoSums) << "an open receipt is not in the day's sums";
    send(0x35, "\tP+0.80");
    send(0x38);
    EXPECT_EQ(send(0x38).status[1], 0x82) << "a second close has no receipt: not allowed in this mode";
    EXPECT_EQ(send(0x4C, "T").data, "0,0,0,0");

    const std::string day = "1.20,1.60,0.00,0.00,0.00,0.00,0.00,0.00";
    EXPECT_EQ(send(0x41, "0").data, day);
    // The day's sums include the tax, so it is taken out as 20/120: 1.20 gives 0.20, and 1.60
    // gives 0.2667, rounded to 0.27.
    EXPECT_EQ(send(0x41, "1").data, "0.20,0.27,0.00,0.00,0.00,0.00,0.00,0.00") << "the tax at 20% in A and B";
    EXPECT_EQ(send(0x45, "2").data, "13,2.80," + day) << "the X report keeps the sums";
    EXPECT_EQ(send(0x45, "0").data, "13,2.80," + day);
    EXPECT_EQ(send(0x41, "0").data, kNoSums) << "the Z report clears the sums";
    // The Z report has used up closure number 13, so the next report carries 14.
    EXPECT_EQ(send(0x45, "0N").data, std::string("14,0.00,") + kNoSums);
}

TEST_F(HarvinPrinterTest, UnknownReportOptionsAreSyntaxErrors) {
    const std::pair<uint8_t, std::string> refused[] = {{0x41, ""}, {0x41, "2"}, {0x45, ""}, {0x45, "1"}};
    for (const auto& [cmd, option] : refused) {
        const Reply reply = send(cmd, option);
        EXPECT_EQ(reply.data, "") << int{cmd} << " " << option;
        EXPECT_EQ(reply.status[0], kSyntaxError) << int{cmd} << " " << option;
    }
    EXPECT_EQ(send(0x45, "2").data, std::string("13,0.00,") + kNoSums) << "a refused Z report closes nothing";
}

TEST_F(HarvinPrinterTest, DateAndTime) {
    // Only the shape is compared, two-digit groups with their separators, not the value of the
    // clock.
    EXPECT_TRUE(std::regex_match(send(0x3E).data, std::regex(R"(\d\d-\d\d-\d\d \d\d:\d\d:\d\d)")));
}

TEST_F(HarvinPrinterTest, DiagnosticInformationHasEightItems) {
    const auto items = split(send(0x5A, "1").data, ", ");
    ASSERT_EQ(items.size(), 8u);
    for (const auto& item : items) EXPECT_FALSE(item.empty());
}

TEST_F(HarvinPrinterTest, JournalTextKeepsThePrintersLetters) {
    const std::string text = send(0x77, "R,010124,020124").data;
    ASSERT_GT(text.size(), 2u);
    EXPECT_EQ(text.substr(0, 2), "P,");
    // In code page 1251 the basic Cyrillic letters start at 0xC0, so a byte from 0x80 to 0xBF
    // shows that the text was not converted. The cast is needed because char may be signed, and a
    // negative value would never reach 0x80.
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char c) {
        return static_cast<uint8_t>(c) >= 0x80 && static_cast<uint8_t>(c) <= 0xBF;
    }));
    EXPECT_NE(text.find('\n'), std::string::npos);
    EXPECT_EQ(split(send(0x77, "I").data, ",").size(), 7u);
    EXPECT_EQ(split(send(0x77, "C,R12").data, ",").size(), 4u);
    EXPECT_EQ(send(0x77, "N").data, "F");
}

TEST_F(HarvinPrinterTest, JournalHoldsTheReceiptsItPrinted) {
    // The expected texts are in the printer's own letters, where А is 0x80, Б 0x81 and В 0x82.
    const std::string title = "      \x8A\x80\x91\x8E\x82 \x81\x8E\x8D\n";   // КАСОВ БОН
    const std::string total = "\x8E\x81\x99\x80 \x91\x93\x8C\x80";           // ОБЩА СУМА
    send(0x30, "1,0000,1");
    send(0x31, "\x95\x8B\x9F\x81\t\x81" "1.20");             // ХЛЯБ in group Б
    send(0x31, "Milk\n2 pieces\t\xC2" "0.80*2");             // group В by its letter in code page 1251
    send(0x35, "\tP");
    // The receipt is fully paid by now but still open, and it must not show in the journal yet.
    EXPECT_EQ(send(0x77, "R,010124,020124").data, "P," + std::string(model_record("harvin").journal.text))
        << "before the first receipt is closed: the journal of the record";
    send(0x38);
    // A sale line is 24 characters wide: 4 letters, 14 blanks, the amount 1.20, a blank and the
    // group. With two lines of text the amount stands on the last one, already multiplied: 0.80 *
    // 2 = 1.60. The group sent as \xC2 comes out as \x82.
    const std::string first = title + "\x95\x8B\x9F\x81              1.20 \x81\n" + "Milk\n" +
                              "2 pieces          1.60 \x82\n" + total + "           2.80\n";
    EXPECT_EQ(send(0x77, "R,010124,020124").data, "P," + first);
    send(0x30, "1,0000,1");
    send(0x31, "\t3\t0.50");                                   // a department sale, without text
    send(0x35, "\tP");
    send(0x38);
    // The second receipt is added behind the first. Its sale has no text, so blanks fill the line
    // up to the amount, and the department's group A is printed as \x80.
    EXPECT_EQ(send(0x77, "R,010124,020124").data,
              "P," + first + title + "                  0.50 \x80\n" + total + "           0.50\n");
}

}  // namespace
}  // namespace korvel::testing
