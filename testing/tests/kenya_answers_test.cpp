// The Kenya printer's answers that list sums by tax group, as its driver splits them: groups A to
// E and the special tax, which the adapter sells as tax group 6 (the letter F).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "answer_items.h"
#include "played_model.h"

namespace korvel::testing {
namespace {

class KenyaPrinterAnswers : public ::testing::Test {
protected:
    Reply send(uint8_t cmd, std::string data = "") { return printer_.send(cmd, std::move(data)); }

    // 11.60 in group A (16 %: 10.00 net), 10.80 in group B (8 %: 10.00 net) and 1.00 of special tax.
    void sell() {
        send(48, "1,0000,1");
        send(49, "Bread\tA11.60");
        send(49, "Milk\tB10.80");
        send(49, "Levy\tF1.00");
    }

    PlayedModel printer_{"kenya"};
};

struct Case {
    uint8_t cmd;
    const char* data;
    std::vector<std::string> pieces;   // the answer split at ","
};

// The open receipt: the subtotal (51: the sum and A to E, then the special tax) and the receipt's
// groups (103: saleVoidIsPossible, A to E, the special tax).
TEST_F(KenyaPrinterAnswers, OpenReceiptSumsAreAToEAndTheSpecialTax) {
    sell();
    const Case cases[] = {
        {51, "11", {"23.40", "11.60", "10.80", "0.00", "0.00", "0.00", "1.00"}},
        {103, "", {"1", "11.60", "10.80", "0.00", "0.00", "0.00", "1.00"}},
    };
    for (const Case& c : cases) {
        const Reply reply = send(c.cmd, c.data);
        EXPECT_EQ(reply.status[0], kNoError) << int{c.cmd};
        EXPECT_EQ(split(reply.data), c.pieces) << int{c.cmd};
    }
}

// After the day's closure 42: the X report that closed it (69: closure, total, A to E, the special
// tax), the closures' net sums (114 kind 2: ErrorCode, closure, receipts, A to E, the special tax)
// and the last closure (64: "P" and its number, A to E, two unused sums, the special tax, the date).
TEST_F(KenyaPrinterAnswers, ClosureSumsAreAToEAndTheSpecialTax) {
    sell();
    send(53, "\tP");
    send(56);
    const Case cases[] = {
        {69, "2", {"42", "23.40", "11.60", "10.80", "0.00", "0.00", "0.00", "1.00"}},
        {69, "0", {"42", "23.40", "11.60", "10.80", "0.00", "0.00", "0.00", "1.00"}},
        {114, "1,2,43", {"P", "42", "1", "10.00", "10.00", "0.00", "0.00", "0.00", "1.00"}},
        {114, "42,1", {"P", "42", "1", "11.60", "10.80", "0.00", "0.00", "0.00", "1.00"}},
    };
    for (const Case& c : cases) {
        const Reply reply = send(c.cmd, c.data);
        EXPECT_EQ(reply.status[0], kNoError) << int{c.cmd} << " " << c.data;
        EXPECT_EQ(split(reply.data), c.pieces) << int{c.cmd} << " " << c.data;
    }
    std::vector<std::string> closure = split(send(64).data);
    ASSERT_EQ(closure.size(), 10u) << "ErrorCode and number, A to E, two unused, special tax, date";
    EXPECT_TRUE(std::regex_match(closure[9], std::regex(R"(\d{6})"))) << "DDMMYY: " << closure[9];
    closure.pop_back();
    EXPECT_EQ(closure, (std::vector<std::string>{"P42", "11.60", "10.80", "0.00", "0.00", "0.00", "0.00", "0.00",
                                                 "1.00"}));
}

// A fresh printer's last closure: number 41 of 14 March 2024, its sums empty.
TEST_F(KenyaPrinterAnswers, LastClosureOfAFreshPrinter) {
    EXPECT_EQ(send(64).data, "P41,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,140324");
}

}  // namespace
}  // namespace korvel::testing
