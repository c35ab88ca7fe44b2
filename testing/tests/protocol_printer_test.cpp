// The model printers as the protocol's printer: an unpaid receipt is not closed, every answer
// fits one frame, the journals hold what was printed, and the counters stay within their fields.
#include <gtest/gtest.h>

#include <string>

#include "answer_items.h"
#include "played_model.h"
#include "testing/frame_codec.h"

namespace korvel::testing {
namespace {

// The refusal of a command that the printer's state does not allow: the general error bit and
// "command not allowed in the current fiscal mode" (byte 1, bit 1).
constexpr uint8_t kGeneralError = 0x20;
constexpr uint8_t kNotAllowed = 0x02;
constexpr uint8_t kFiscalReceiptOpen = 0x08;

class UnpaidReceipt : public ::testing::TestWithParam<const char*> {};

TEST_P(UnpaidReceipt, StaysOpenUntilPaidInFull) {
    PlayedModel printer(GetParam());
    printer.send(48, "1,0000,1");
    printer.send(49, "\tA1.20");
    for (const char* payment : {"", "P+1.00"}) {
        SCOPED_TRACE(*payment ? "partly paid" : "nothing paid");
        if (*payment) {
            EXPECT_EQ(printer.send(53, payment).data, "D0.20");
        }
        const Reply refused = printer.send(56);
        EXPECT_EQ(refused.status[0] & kGeneralError, kGeneralError);
        EXPECT_EQ(refused.status[1] & kNotAllowed, kNotAllowed);
        EXPECT_EQ(refused.status[2] & kFiscalReceiptOpen, kFiscalReceiptOpen) << "the receipt stays open";
        EXPECT_EQ(refused.data, "");
    }
    EXPECT_EQ(printer.send(49, "\tA0.30").data, "P") << "the open receipt takes further sales";
    EXPECT_EQ(printer.send(53, "P").data, "R0.00");
    const Reply closed = printer.send(56);
    EXPECT_EQ(closed.status[0], kNoError);
    EXPECT_EQ(closed.status[2] & kFiscalReceiptOpen, 0);
}

INSTANTIATE_TEST_SUITE_P(Models, UnpaidReceipt, ::testing::Values("harvin", "tanzania", "kenya"));

// Three receipts with long text lines print a journal that one answer cannot carry.
void print_long_receipts(PlayedModel& printer) {
    for (int n = 1; n <= 3; ++n) {
        printer.send(48, "1,0000,1");
        printer.send(49, "LONG ARTICLE NAME NUMBER " + std::to_string(n) + " OF THE SHOP\tA1.00");
        printer.send(49, "SECOND ARTICLE OF RECEIPT " + std::to_string(n) + "\tA2.00");
        printer.send(53, "P");
        printer.send(56);
    }
}

struct JournalRead {
    const char* model;
    uint8_t cmd;
    const char* read;   // the read that starts at the journal's first portion
};

class JournalInPortions : public ::testing::TestWithParam<JournalRead> {};

TEST_P(JournalInPortions, EveryPortionFitsOneAnswerAndTheyGiveTheWholeJournal) {
    PlayedModel printer(GetParam().model);
    print_long_receipts(printer);
    std::string text;
    int portions = 0;
    for (Reply r = printer.send(GetParam().cmd, GetParam().read); r.data != "F"; r = printer.send(GetParam().cmd, "N")) {
        ASSERT_LE(r.data.size(), kMaxAnswerData);
        ASSERT_EQ(r.data.substr(0, 2), "P,");
        ASSERT_EQ(r.data.back(), '\n') << "a portion ends with a whole line";
        text += r.data.substr(2);
        ASSERT_LT(++portions, 10);
    }
    EXPECT_GT(portions, 1);
    EXPECT_GT(text.size(), kMaxAnswerData);
    size_t at = 0;
    for (int n = 1; n <= 3; ++n) {
        at = text.find("LONG ARTICLE NAME NUMBER " + std::to_string(n), at);
        ASSERT_NE(at, std::string::npos) << "receipt " << n << " in its place";
        at = text.find("SECOND ARTICLE OF RECEIPT " + std::to_string(n), at);
        ASSERT_NE(at, std::string::npos) << "receipt " << n << " in its place";
    }
    EXPECT_EQ(printer.send(GetParam().cmd, "N").data, "F") << "nothing after the last portion";
    EXPECT_EQ(printer.send(GetParam().cmd, GetParam().read).data.substr(0, 2), "P,") << "a new read starts again";
}

INSTANTIATE_TEST_SUITE_P(Models, JournalInPortions,
                         ::testing::Values(JournalRead{"harvin", 119, "R,010124,020124"}, JournalRead{"tanzania", 120, "R"}),
                         [](const auto& info) { return std::string(info.param.model); });

// The count of journal lines in the information answer: item 3.
int journal_lines(PlayedModel& printer) { return std::stoi(split(printer.send(120, "I").data)[3]); }

TEST(KenyaJournal, HoldsTheReceiptsItPrinted) {
    PlayedModel printer("kenya");
    const int before = journal_lines(printer);
    printer.send(48, "1,0000,1");
    printer.send(49, "MILK\tA12.50");
    printer.send(53, "P");
    printer.send(56);
    EXPECT_EQ(journal_lines(printer), before + 3) << "its title, the sale and the total";
    std::string last;
    for (Reply r = printer.send(120, "f"); r.data != "F"; r = printer.send(120, "n")) {
        ASSERT_LE(r.data.size(), kMaxAnswerData);
        last = r.data;
    }
    ASSERT_EQ(last.substr(0, 2), "F,") << "the last portion";
    EXPECT_NE(last.find("MILK"), std::string::npos) << last;
    EXPECT_NE(last.find("12.50"), std::string::npos) << last;
    EXPECT_NE(last.find("TOTAL"), std::string::npos) << last;
}

// The Tanzania printer's receipt counter has four characters: after 9999 it starts at 1 again,
// while the global count goes on.
TEST(TanzaniaCounters, ReceiptCounterStaysWithinFourCharacters) {
    PlayedModel printer("tanzania");
    std::vector<std::string> closed;
    do {
        printer.send(38);
        closed = split(printer.send(39).data);
        ASSERT_LE(closed[0].size(), 4u);
    } while (closed[0] != "9999");
    EXPECT_EQ(closed[1], "9999");
    const auto opened = split(printer.send(48, "1,0000,1").data);
    EXPECT_EQ(opened[0], "1");
    printer.send(49, "\tA1.00");
    printer.send(53, "P");
    EXPECT_EQ(split(printer.send(56).data)[0], "1");
    printer.send(38);
    EXPECT_EQ(printer.send(39).data, "2,10001");
}

}  // namespace
}  // namespace korvel::testing
