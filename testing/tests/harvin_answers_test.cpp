// The Harvin printer's further daily reports (108, 117, 118), the number of its last document
// (113) and the time of its last fiscal-memory record (86), as its driver splits them: Closure,
// FM_Total and TotA to TotH; DocNum; LFMR_DT.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answer_items.h"
#include "played_model.h"

namespace korvel::testing {
namespace {

class HarvinPrinterAnswers : public ::testing::Test {
protected:
    Reply send(uint8_t cmd, std::string data = "") { return printer_.send(cmd, std::move(data)); }

    // A receipt of 1.20 in group A and 2 x 0.80 in group B, paid in cash.
    void sell() {
        send(48, "1,0000,1");
        send(49, "Bread\t\xC0" "1.20");
        send(49, "Milk\t\xC1" "0.80*2");
        send(53, "\tP");
        send(56);
    }

    PlayedModel printer_{"harvin"};
};

// Each answers as the daily report of command 69: the closure's number (the printer's last one
// is 12), the day's total and the sums of tax groups A to H.
TEST_F(HarvinPrinterAnswers, FurtherDailyReportsAnswerTheClosureTheTotalAndEightGroups) {
    sell();
    const std::vector<std::string> report = {"13",   "2.80", "1.20", "1.60", "0.00",
                                             "0.00", "0.00", "0.00", "0.00", "0.00"};
    for (uint8_t cmd : {uint8_t{108}, uint8_t{117}, uint8_t{118}}) {
        for (const char* data : {"2", "25"}) {
            const Reply reply = send(cmd, data);
            EXPECT_EQ(reply.status[0], kNoError) << int{cmd} << " " << data;
            EXPECT_EQ(split(reply.data), report) << int{cmd} << " " << data;
        }
    }
}

// Option 0 closes the day as the Z report of command 69 does: the next report has the next
// closure and an empty day.
TEST_F(HarvinPrinterAnswers, DailyReport108WithOption0ClosesTheDay) {
    sell();
    EXPECT_EQ(split(send(108, "0").data)[0], "13");
    EXPECT_EQ(send(69, "2").data, "14,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00");
}

// The last document is the last receipt opened, fiscal or not, as the receipts' own counter
// (the first item of the answers to 48 and 38) gives it.
TEST_F(HarvinPrinterAnswers, LastDocumentIsTheLastReceiptsNumber) {
    const Reply fresh = send(113);
    EXPECT_EQ(fresh.status[0], kNoError);
    EXPECT_EQ(fresh.data, "344");
    const std::string fiscal = split(send(48, "1,0000,1").data)[0];
    EXPECT_EQ(send(113).data, fiscal);
    send(49, "\t\xC0" "1.00");
    send(53, "\tP");
    send(56);
    EXPECT_EQ(send(113).data, fiscal) << "closing makes no new document";
    const std::string non_fiscal = split(send(38).data)[0];
    send(39);
    EXPECT_EQ(send(113).data, non_fiscal);
    EXPECT_EQ(non_fiscal, std::to_string(std::stoi(fiscal) + 1));
}

// The last fiscal-memory record is the last daily closure: a Z report moves it.
TEST_F(HarvinPrinterAnswers, LastRecordTimeFollowsTheDailyClosure) {
    const std::string before = send(86, "T").data;
    sell();
    send(69, "2");
    EXPECT_EQ(send(86, "T").data, before) << "an X report writes no record";
    send(69, "0");
    const std::string after = send(86, "T").data;
    EXPECT_NE(after, before);
    EXPECT_EQ(after.size(), 19u) << after;
}

}  // namespace
}  // namespace korvel::testing
